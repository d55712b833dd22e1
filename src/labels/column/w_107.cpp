#include "labels/column/w_107.h"
#include "frame/frame.h"
#include "labels/common/label_commands.h"
#include "labels/common/label_controls.h"

using namespace labels;

QPointer<W107> w_107;

W107::W107() : LabelWindow(QStringLiteral("w_107"))
{
    setTitle(QStringLiteral("一列标打印 d107"));
    setSize(3314, 2680);
    setBackColor(kButtonFace);
    setResizable(true);
    setCentered(true);
}

void W107::create()
{
    const auto right = pf::TextAlign::Right;
    const auto left = pf::TextAlign::Left;
    const pf::FontSpec arial = arial12();

    makeButton(*this, cb_9, "cb_9", QStringLiteral("查"), {1307, 20, 137, 128, 20}, arial);
    makeEdit(*this, sle_tt4, "sle_tt4", QString(), {841, 16, 457, 128, 20}, arial);
    makeButton(*this, cb_16, "cb_16", QStringLiteral("颜色"), {1467, 152, 302, 100, 40});
    makeColourList(*this, ddlb_fontcolor, {1042, 156, 407, 372, 40});
    makeButton(*this, cb_15, "cb_15", QStringLiteral("右"), {2446, 252, 146, 104, 20});
    makeButton(*this, cb_14, "cb_14", QStringLiteral("中"), {2281, 252, 146, 104, 20});
    makeButton(*this, cb_13, "cb_13", QStringLiteral("左"), {2117, 252, 146, 104, 30});
    makeButton(*this, cb_12, "cb_12", QStringLiteral("细体"), {1888, 252, 210, 104, 20});
    makeButton(*this, cb_11, "cb_11", QStringLiteral("粗体"), {1655, 252, 210, 104, 30},
               songTi11(true));
    makeButton(*this, cb_8, "cb_8", QStringLiteral("预览模式"), {434, 16, 398, 104, 20}, arial);
    makeButton(*this, cb_10, "cb_10", QStringLiteral("编辑模式"), {23, 12, 398, 104, 10}, arial);
    makeEdit(*this, sle_3, "sle_3", QStringLiteral("700"), {32, 140, 283, 100, 30}, arial);
    makeButton(*this, cb_7, "cb_7", QStringLiteral("五连高度"), {329, 136, 398, 104, 20}, arial);
    makeText(*this, st_6, "st_6", QStringLiteral("-"), {2272, 260, 69, 60}, right);
    makeText(*this, st_2, "st_2", QStringLiteral("none"), {1975, 236, 274, 100}, left,
             Frame::Lowered);
    makeText(*this, st_5, "st_5", QStringLiteral("打印行号"), {1678, 248, 293, 72});
    makeButton(*this, cb_5, "cb_5", QStringLiteral("退出"), {2619, 32, 233, 108, 10});
    makeEdit(*this, sle_2, "sle_2", QStringLiteral("1"), {2345, 236, 274, 100, 30});
    makeButton(*this, cb_3, "cb_3", QStringLiteral("批打"), {2647, 232, 224, 108, 30});
    makeEdit(*this, sle_1, "sle_1", QString(), {0, 256, 224, 100, 30}, songTi11(), true);
    makeText(*this, st_4, "st_4", QStringLiteral("字号"), {850, 264, 165, 72}, right, Frame::None,
             std::nullopt);
    makeText(*this, st_3, "st_3", QStringLiteral("字体"), {242, 272, 178, 72}, right, Frame::None,
             std::nullopt);
    makeSizeList(*this, ddlb_fontsizelist, {1038, 252, 242, 1424, 30});
    makeFaceList(*this, ddlb_fontnamelise, {434, 256, 407, 452, 20}, true);
    makeButton(*this, cb_2, "cb_2", QStringLiteral("设置字体"), {1280, 252, 357, 108, 20});
    makeButton(*this, cb_4, "cb_4", QStringLiteral("纸张设定"), {1454, 32, 302, 108, 30});
    makeButton(*this, cb_6, "cb_6", QStringLiteral("保存调整格式"), {1755, 32, 576, 108, 20});
    makeButton(*this, cb_1, "cb_1", QStringLiteral("打印"), {2336, 32, 279, 108, 10});
    makeText(*this, st_1, "st_1", QString(), {338, 12, 233, 100}, left, Frame::Lowered);
    makeLabelView(*this, dw_1, {14, 360, 3232, 1124, 10});

    // The batch tools of the single-label windows are kept, but out of sight.
    for (pf::Control* c : std::initializer_list<pf::Control*>{st_6, st_2, st_5, sle_2, cb_3, st_1})
        c->setVisible(false);

    printButton = cb_1;
    hasLayoutPicture = false;

    LabelCommandButtons b;
    b.editMode = cb_10;
    b.previewMode = cb_8;
    b.paperSetup = cb_4;
    b.layoutSave = cb_6;
    b.print = cb_1;
    b.close = cb_5;
    b.bold = cb_11;
    b.normal = cb_12;
    b.left = cb_13;
    b.centre = cb_14;
    b.right = cb_15;
    b.colour = cb_16;
    b.font = cb_2;
    b.batch = cb_3;
    wireLabelCommands(*this, b, QStringLiteral("d107"), PrintKind::Plain, 1);
}

void W107::resize()
{
    frame::refitView(this, dw_1, kRefitAllowance, p1, p2);
}
