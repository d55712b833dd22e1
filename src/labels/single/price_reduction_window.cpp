#include "labels/single/price_reduction_window.h"
#include "labels/common/label_commands.h"

using namespace labels;

namespace labels {

std::vector<std::pair<const char*, Place>> priceReductionControls(PriceReductionVariant v)
{
    const bool large = v == PriceReductionVariant::Large;
    // Place in the medium window, or the large window's own where it differs.
    const auto at = [large](Place medium, Place largePlace) { return large ? largePlace : medium; };

    std::vector<std::pair<const char*, Place>> c = {
        {"cb_18", at({3328, 28, 366, 108, 40}, {3415, 60, 366, 108, 50})},
        {"cb_8", at({3186, 148, 224, 104, 50}, {3269, 184, 224, 104, 50})},
        {"cb_7", at({2921, 148, 215, 104, 40}, {3003, 184, 215, 104, 40})},
        {"cb_17", at({2921, 28, 389, 104, 40}, {3003, 64, 389, 104, 40})},
        {"cb_16", at({2249, 120, 302, 100, 30}, {2222, 124, 302, 100, 30})},
        {"ddlb_fontcolor", at({1824, 128, 407, 372, 30}, {1792, 132, 407, 372, 30})},
        {"cb_11", at({873, 120, 210, 104, 20}, {841, 124, 210, 104, 20})},
        {"cb_12", at({1106, 120, 210, 104, 20}, {1074, 124, 210, 104, 20})},
        {"cb_13", at({1335, 120, 146, 104, 20}, {1303, 124, 146, 104, 20})},
        {"cb_14", at({1499, 120, 146, 104, 20}, {1467, 124, 146, 104, 20})},
        {"cb_15", at({1664, 120, 146, 104, 20}, {1632, 124, 146, 104, 20})},
        {"cb_9", at({448, 32, 398, 104, 30}, {430, 32, 398, 104, 30})},
        {"cb_10", at({37, 28, 398, 104, 20}, {18, 28, 398, 104, 20})},
        {"st_6", {2272, 260, 69, 60}},
        {"st_2", {1975, 236, 274, 100}},
        {"st_5", {1678, 248, 293, 72}},
        {"cb_5", at({2510, 8, 352, 108, 10}, {2519, 16, 352, 108, 10})},
        {"sle_2", {2345, 236, 274, 100, 30}},
        {"cb_3", at({2647, 232, 224, 108, 30}, {2642, 232, 224, 108, 30})},
        {"sle_1", {0, 236, 224, 100, 30}},
        {"st_4", {850, 244, 165, 72}},
        {"st_3", {242, 252, 178, 72}},
        {"ddlb_fontsizelist", {1038, 232, 242, 1424, 30}},
        {"ddlb_fontnamelise", {434, 236, 407, 452, 20}},
        {"cb_2", {1280, 232, 357, 108, 20}},
        {"cb_4", at({1266, 8, 302, 108, 30}, {1275, 16, 302, 108, 30})},
        {"cb_6", at({1573, 8, 576, 108, 20}, {1582, 16, 576, 108, 20})},
        {"cb_1", at({2153, 8, 352, 108, 10}, {2162, 16, 352, 108, 10})},
        {"st_1", {338, 12, 233, 100}},
        {"dw_1", at({5, 368, 3483, 1124, 10}, {5, 368, 3534, 1124, 10})},
    };
    if (v == PriceReductionVariant::Small)
        c.erase(c.begin());   // no next-label button
    return c;
}

} // namespace labels

void PriceReductionWindow::createControl(const QString& name, const Place& p)
{
    const auto right = pf::TextAlign::Right;
    const auto left = pf::TextAlign::Left;

    if (name == "cb_18") makeButton(*this, cb_18, "cb_18", QStringLiteral("下一张"), p);
    else if (name == "cb_8") makeButton(*this, cb_8, "cb_8", QStringLiteral("解锁"), p);
    else if (name == "cb_7") makeButton(*this, cb_7, "cb_7", QStringLiteral("锁定"), p);
    else if (name == "cb_17") makeButton(*this, cb_17, "cb_17", QStringLiteral("反转180度"), p);
    else if (name == "cb_16") makeButton(*this, cb_16, "cb_16", QStringLiteral("颜色"), p);
    else if (name == "ddlb_fontcolor") makeColourList(*this, ddlb_fontcolor, p);
    else if (name == "cb_11")
        makeButton(*this, cb_11, "cb_11", QStringLiteral("粗体"), p, songTi11(true));
    else if (name == "cb_12") makeButton(*this, cb_12, "cb_12", QStringLiteral("细体"), p);
    else if (name == "cb_13") makeButton(*this, cb_13, "cb_13", QStringLiteral("左"), p);
    else if (name == "cb_14") makeButton(*this, cb_14, "cb_14", QStringLiteral("中"), p);
    else if (name == "cb_15") makeButton(*this, cb_15, "cb_15", QStringLiteral("右"), p);
    else if (name == "cb_9")
        makeButton(*this, cb_9, "cb_9", QStringLiteral("预览模式"), p, arial12());
    else if (name == "cb_10")
        makeButton(*this, cb_10, "cb_10", QStringLiteral("编辑模式"), p, arial12());
    else if (name == "st_6") makeText(*this, st_6, "st_6", QStringLiteral("-"), p, right);
    else if (name == "st_2")
        makeText(*this, st_2, "st_2", QStringLiteral("none"), p, left, Frame::Lowered);
    else if (name == "st_5") makeText(*this, st_5, "st_5", QStringLiteral("打印行号"), p);
    else if (name == "cb_5") makeButton(*this, cb_5, "cb_5", QStringLiteral("退出"), p);
    else if (name == "sle_2") makeEdit(*this, sle_2, "sle_2", QStringLiteral("1"), p);
    else if (name == "cb_3") makeButton(*this, cb_3, "cb_3", QStringLiteral("批打"), p);
    else if (name == "sle_1") makeEdit(*this, sle_1, "sle_1", QString(), p, songTi11(), true);
    else if (name == "st_4")
        makeText(*this, st_4, "st_4", QStringLiteral("字号"), p, right, Frame::None, std::nullopt);
    else if (name == "st_3")
        makeText(*this, st_3, "st_3", QStringLiteral("字体"), p, right, Frame::None, std::nullopt);
    else if (name == "ddlb_fontsizelist") makeSizeList(*this, ddlb_fontsizelist, p);
    else if (name == "ddlb_fontnamelise") makeFaceList(*this, ddlb_fontnamelise, p);
    else if (name == "cb_2") makeButton(*this, cb_2, "cb_2", QStringLiteral("设置字体"), p);
    else if (name == "cb_4") makeButton(*this, cb_4, "cb_4", QStringLiteral("纸张设定"), p);
    else if (name == "cb_6") makeButton(*this, cb_6, "cb_6", QStringLiteral("保存调整格式"), p);
    else if (name == "cb_1") makeButton(*this, cb_1, "cb_1", QStringLiteral("打印"), p);
    else if (name == "st_1") {
        // The product id is kept, never shown.
        makeText(*this, st_1, "st_1", QString(), p, left, Frame::Lowered);
        st_1->setVisible(false);
    } else if (name == "dw_1") {
        makeLabelView(*this, dw_1, p);
    }
}

void PriceReductionWindow::wireCommands()
{
    printButton = cb_1;
    LabelCommandButtons b;
    b.editMode = cb_10;
    b.previewMode = cb_9;
    b.paperSetup = cb_4;
    b.layoutSave = cb_6;
    b.print = cb_1;
    b.close = cb_5;
    b.rotate = cb_17;
    b.next = cb_18;
    b.bold = cb_11;
    b.normal = cb_12;
    b.left = cb_13;
    b.centre = cb_14;
    b.right = cb_15;
    b.colour = cb_16;
    b.lock = cb_7;
    b.unlock = cb_8;
    b.font = cb_2;
    b.batch = cb_3;
    // Each further label of its batch takes every second catalogue row.
    wireLabelCommands(*this, b, m_setup.layoutKey, PrintKind::HidePicture, 2);
}
