#include "labels/single/single_label_window.h"
#include "labels/common/label_commands.h"

using namespace labels;

void SingleLabelWindow::createControl(const QString& name, const Place& p)
{
    // The product id and its caption take the window's own background.
    const qint64 idBack = m_setup.background;
    const auto right = pf::TextAlign::Right;

    if (name == "cb_18") makeButton(*this, cb_18, "cb_18", QStringLiteral("下一张"), p);
    else if (name == "cb_17") makeButton(*this, cb_17, "cb_17", QStringLiteral("反转180度"), p);
    else if (name == "cb_8") makeButton(*this, cb_8, "cb_8", QStringLiteral("解锁"), p);
    else if (name == "cb_7") makeButton(*this, cb_7, "cb_7", QStringLiteral("锁定"), p);
    else if (name == "cb_16") makeButton(*this, cb_16, "cb_16", QStringLiteral("颜色"), p);
    else if (name == "ddlb_fontcolor") makeColourList(*this, ddlb_fontcolor, p);
    else if (name == "cb_5") makeButton(*this, cb_5, "cb_5", QStringLiteral("批打"), p);
    else if (name == "sle_2") makeEdit(*this, sle_2, "sle_2", QStringLiteral("1"), p);
    else if (name == "st_7") makeText(*this, st_7, "st_7", QStringLiteral("-"), p, right);
    else if (name == "st_prid")
        makeText(*this, st_prid, "st_prid", QStringLiteral("none"), p, pf::TextAlign::Left,
                 Frame::Lowered);
    else if (name == "st_5") makeText(*this, st_5, "st_5", QStringLiteral("打印行号"), p);
    else if (name == "cb_15") makeButton(*this, cb_15, "cb_15", QStringLiteral("右"), p);
    else if (name == "cb_14") makeButton(*this, cb_14, "cb_14", QStringLiteral("中"), p);
    else if (name == "cb_13") makeButton(*this, cb_13, "cb_13", QStringLiteral("左"), p);
    else if (name == "cb_12") makeButton(*this, cb_12, "cb_12", QStringLiteral("细体"), p);
    else if (name == "cb_11")
        makeButton(*this, cb_11, "cb_11", QStringLiteral("粗体"), p, songTi11(true));
    else if (name == "cb_3") makeButton(*this, cb_3, "cb_3", QStringLiteral("设置字体"), p);
    else if (name == "ddlb_fontsizelist") makeSizeList(*this, ddlb_fontsizelist, p);
    else if (name == "st_4")
        makeText(*this, st_4, "st_4", QStringLiteral("字号"), p, right, Frame::None, std::nullopt);
    else if (name == "ddlb_fontnamelise") makeFaceList(*this, ddlb_fontnamelise, p);
    else if (name == "st_3")
        makeText(*this, st_3, "st_3", QStringLiteral("字体"), p, right, Frame::None, std::nullopt);
    else if (name == "sle_1")
        makeEdit(*this, sle_1, "sle_1", QString(), p, arial10Bold(), false, kPickedObjectText);
    else if (name == "cb_9")
        makeButton(*this, cb_9, "cb_9", QStringLiteral("预览模式"), p, arial12());
    else if (name == "cb_10")
        makeButton(*this, cb_10, "cb_10", QStringLiteral("编辑模式"), p, arial12());
    else if (name == "cb_2") makeButton(*this, cb_2, "cb_2", QStringLiteral("退出"), p);
    else if (name == "cb_4") makeButton(*this, cb_4, "cb_4", QStringLiteral("纸张设定"), p);
    else if (name == "cb_6") makeButton(*this, cb_6, "cb_6", QStringLiteral("保存调整格式"), p);
    else if (name == "cb_1") makeButton(*this, cb_1, "cb_1", QStringLiteral("打印"), p);
    else if (name == "st_2")
        makeText(*this, st_2, "st_2", QStringLiteral("流水号："), p, right, Frame::None, kRed,
                 idBack);
    else if (name == "st_1")
        makeText(*this, st_1, "st_1", QStringLiteral("none"), p, pf::TextAlign::Left,
                 Frame::None, kWindowText, idBack);
    else if (name == "dw_1") makeLabelView(*this, dw_1, p);
}

void SingleLabelWindow::wireCommands()
{
    printButton = cb_1;
    LabelCommandButtons b;
    b.editMode = cb_10;
    b.previewMode = cb_9;
    b.paperSetup = cb_4;
    b.layoutSave = cb_6;
    b.print = cb_1;
    b.close = cb_2;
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
    b.font = cb_3;
    b.batch = cb_5;
    wireLabelCommands(*this, b, m_setup.layoutKey, PrintKind::HidePicture, 1);
}
