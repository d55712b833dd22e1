/*
 * Supplies the control table, the binding of two captions and three extra commands for the plain
 * label windows. The base's create() calls back into family() and ownCommands(), so both must be
 * ready to run while the window is still being built. The table holds texts, fonts and colours,
 * while the places come from each window's setup under the same control names.
 */
#include "labels/single/single_label_window.h"

#include "labels/common/label_commands.h"

using namespace labels;

void SingleLabelWindow::create()
{
    // The base builds the controls first; the two fields below refer to controls that do not exist
    // before that.
    SingleLabelBase::create();
    PF_KEEP(st_2);
    PF_KEEP(st_prid);
}

pf::ControlTable SingleLabelWindow::family() const
{
    // The product id and its caption take the window's own background.
    const qint64 idBack = m_setup.background;
    const auto right = pf::TextAlign::Right;
    const auto left = pf::TextAlign::Left;
    // The entries stand in the order of w_102's setup; w_103's setup lists the same names in
    // another order. A name changed here has to change in both setups too.
    return {
        toolButton("cb_18", QStringLiteral("下一张")),
        toolButton("cb_17", QStringLiteral("反转180度")),
        toolButton("cb_8", QStringLiteral("解锁")),
        toolButton("cb_7", QStringLiteral("锁定")),
        toolButton("cb_16", QStringLiteral("颜色")),
        colourList(),
        toolButton("cb_5", QStringLiteral("批打")),
        toolEdit("sle_2", QStringLiteral("1")),
        caption("st_7", QStringLiteral("-"), right),
        caption("st_prid", QStringLiteral("none"), left, Frame::Lowered),
        caption("st_5", QStringLiteral("打印行号")),
        toolButton("cb_15", QStringLiteral("右")),
        toolButton("cb_14", QStringLiteral("中")),
        toolButton("cb_13", QStringLiteral("左")),
        toolButton("cb_12", QStringLiteral("细体")),
        toolButton("cb_11", QStringLiteral("粗体"), songTi11(true)),
        toolButton("cb_3", QStringLiteral("设置字体")),
        sizeList(),
        caption("st_4", QStringLiteral("字号"), right, Frame::None, std::nullopt),
        faceList(),
        caption("st_3", QStringLiteral("字体"), right, Frame::None, std::nullopt),
        toolEdit("sle_1", QString(), arial10Bold(), false, kPickedObjectText),
        toolButton("cb_9", QStringLiteral("预览模式"), arial12()),
        toolButton("cb_10", QStringLiteral("编辑模式"), arial12()),
        toolButton("cb_2", QStringLiteral("退出")),
        toolButton("cb_4", QStringLiteral("纸张设定")),
        toolButton("cb_6", QStringLiteral("保存调整格式")),
        toolButton("cb_1", QStringLiteral("打印")),
        caption("st_2", QStringLiteral("流水号："), right, Frame::None, kRed, idBack),
        caption("st_1", QStringLiteral("none"), left, Frame::None, kWindowText, idBack),
        labelView(),
    };
}

pf::CommandTable SingleLabelWindow::ownCommands()
{
    // None of these three buttons is in the base's own table, so no button is listed twice. The
    // font and colour lists have no entry either: fontCommand() and colourCommand() read them when
    // their button is pressed.
    return {
        {"cb_2", on(this, closeCommand)},
        {"cb_3", on(this, fontCommand)},
        {"cb_5", on(this, batchPrintEveryRow)},
    };
}
