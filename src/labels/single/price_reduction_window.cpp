#include "labels/single/price_reduction_window.h"
#include "labels/common/label_commands.h"

using namespace labels;

namespace labels {

std::vector<pf::Placement> priceReductionControls(PriceReductionVariant v)
{
    const bool large = v == PriceReductionVariant::Large;
    // Place in the medium window, or the large window's own where it differs.
    const auto at = [large](const char* name, pf::Box medium, pf::Box largeBox, int tab,
                            int largeTab = -1) {
        return pf::Placement{name, large ? largeBox : medium,
                             large && largeTab >= 0 ? largeTab : tab};
    };

    std::vector<pf::Placement> c = {
        at("cb_18", {3328, 28, 366, 108}, {3415, 60, 366, 108}, 40, 50),
        at("cb_8", {3186, 148, 224, 104}, {3269, 184, 224, 104}, 50),
        at("cb_7", {2921, 148, 215, 104}, {3003, 184, 215, 104}, 40),
        at("cb_17", {2921, 28, 389, 104}, {3003, 64, 389, 104}, 40),
        at("cb_16", {2249, 120, 302, 100}, {2222, 124, 302, 100}, 30),
        at("ddlb_fontcolor", {1824, 128, 407, 372}, {1792, 132, 407, 372}, 30),
        at("cb_11", {873, 120, 210, 104}, {841, 124, 210, 104}, 20),
        at("cb_12", {1106, 120, 210, 104}, {1074, 124, 210, 104}, 20),
        at("cb_13", {1335, 120, 146, 104}, {1303, 124, 146, 104}, 20),
        at("cb_14", {1499, 120, 146, 104}, {1467, 124, 146, 104}, 20),
        at("cb_15", {1664, 120, 146, 104}, {1632, 124, 146, 104}, 20),
        at("cb_9", {448, 32, 398, 104}, {430, 32, 398, 104}, 30),
        at("cb_10", {37, 28, 398, 104}, {18, 28, 398, 104}, 20),
        {"st_6", {2272, 260, 69, 60}},
        {"st_2", {1975, 236, 274, 100}},
        {"st_5", {1678, 248, 293, 72}},
        at("cb_5", {2510, 8, 352, 108}, {2519, 16, 352, 108}, 10),
        {"sle_2", {2345, 236, 274, 100}, 30},
        at("cb_3", {2647, 232, 224, 108}, {2642, 232, 224, 108}, 30),
        {"sle_1", {0, 236, 224, 100}, 30},
        {"st_4", {850, 244, 165, 72}},
        {"st_3", {242, 252, 178, 72}},
        {"ddlb_fontsizelist", {1038, 232, 242, 1424}, 30},
        {"ddlb_fontnamelise", {434, 236, 407, 452}, 20},
        {"cb_2", {1280, 232, 357, 108}, 20},
        at("cb_4", {1266, 8, 302, 108}, {1275, 16, 302, 108}, 30),
        at("cb_6", {1573, 8, 576, 108}, {1582, 16, 576, 108}, 20),
        at("cb_1", {2153, 8, 352, 108}, {2162, 16, 352, 108}, 10),
        {"st_1", {338, 12, 233, 100}},
        at("dw_1", {5, 368, 3483, 1124}, {5, 368, 3534, 1124}, 10),
    };
    if (v == PriceReductionVariant::Small)
        c.erase(c.begin());   // no next-label button
    return c;
}

} // namespace labels


pf::ControlTable PriceReductionWindow::family() const
{
    const auto right = pf::TextAlign::Right;
    const auto left = pf::TextAlign::Left;
    return {
        toolButton("cb_18", QStringLiteral("下一张")),
        toolButton("cb_8", QStringLiteral("解锁")),
        toolButton("cb_7", QStringLiteral("锁定")),
        toolButton("cb_17", QStringLiteral("反转180度")),
        toolButton("cb_16", QStringLiteral("颜色")),
        colourList(),
        toolButton("cb_11", QStringLiteral("粗体"), songTi11(true)),
        toolButton("cb_12", QStringLiteral("细体")),
        toolButton("cb_13", QStringLiteral("左")),
        toolButton("cb_14", QStringLiteral("中")),
        toolButton("cb_15", QStringLiteral("右")),
        toolButton("cb_9", QStringLiteral("预览模式"), arial12()),
        toolButton("cb_10", QStringLiteral("编辑模式"), arial12()),
        caption("st_6", QStringLiteral("-"), right),
        caption("st_2", QStringLiteral("none"), left, Frame::Lowered),
        caption("st_5", QStringLiteral("打印行号")),
        toolButton("cb_5", QStringLiteral("退出")),
        toolEdit("sle_2", QStringLiteral("1")),
        toolButton("cb_3", QStringLiteral("批打")),
        toolEdit("sle_1", QString(), songTi11(), true),
        caption("st_4", QStringLiteral("字号"), right, Frame::None, std::nullopt),
        caption("st_3", QStringLiteral("字体"), right, Frame::None, std::nullopt),
        sizeList(),
        faceList(),
        toolButton("cb_2", QStringLiteral("设置字体")),
        toolButton("cb_4", QStringLiteral("纸张设定")),
        toolButton("cb_6", QStringLiteral("保存调整格式")),
        toolButton("cb_1", QStringLiteral("打印")),
        // The product id is kept, never shown.
        caption("st_1", QString(), left, Frame::Lowered).hide(),
        labelView(),
    };
}

pf::CommandTable PriceReductionWindow::ownCommands()
{
    return {
        {"cb_5", on(this, closeCommand)},
        {"cb_2", on(this, fontCommand)},
        {"cb_3", on(this, batchPrintEverySecondRow)},
    };
}
