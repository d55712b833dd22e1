/*
 * Builds and runs the tool bar and label sheet of the column windows, driven by the
 * ColumnWindowSetup that each one passes in. create() joins the rows of family(), the places from
 * columnPositions() and the handlers of commands() by control name, so a renamed button must
 * change in all three. It has to run before open() and showProduct(), which write into controls
 * through the pointers it fills. lineTools() decides in each of these steps whether the line and
 * select-all controls take part.
 */
#include "labels/column/column_label_window.h"

#include "frame/frame.h"
#include "labels/column/column_commands.h"
#include "labels/column/column_open.h"
#include "labels/common/label_commands.h"
#include "labels/common/label_controls.h"
#include "labels/common/object_pick.h"

using namespace labels;

// The base class is initialised before m_setup, so it reads layoutKey while setup is still whole.
// The body must use m_setup, because setup has been moved from by then.
ColumnLabelWindow::ColumnLabelWindow(const QString& className, ColumnWindowSetup setup)
    : LabelWindow(className, setup.layoutKey), m_setup(std::move(setup))
{
    setTitle(m_setup.title);
    setSize(m_setup.width, m_setup.height);
    setBackColor(kButtonFace);
    setResizable(true);
    setCentered(true);
    hasLayoutPicture = false;
    reloadAfterWeight = true;
    reloadAfterAlignment = true;
}

pf::ControlTable ColumnLabelWindow::family() const
{
    const ColumnWindowSetup& s = m_setup;
    const auto right = pf::TextAlign::Right;
    const auto left = pf::TextAlign::Left;
    // The zeros stand in for a place, which create() supplies through pf::arrange. The captions
    // are the rows that leave tab at 0.
    const auto sized = [](pf::ControlEntry row, int width, int height, int tab = 0) {
        return at(std::move(row), {0, 0, width, height}, tab);
    };
    // Hidden rows still carry state: st_1 holds the product text, st_2 the catalogue row and sle_2
    // the batch count copied from it. Opening the window writes to all three, so they must stay in
    // the table.
    pf::ControlTable rows = {
        sized(toolButton("cb_19", QStringLiteral("取消全选"), arial12()), 357, 104, 40),
        sized(toolButton("cb_18", QStringLiteral("全选"), arial12()), 274, 104, 40),
        sized(toolButton(s.names.filter, QStringLiteral("查"), arial12()), 137, 128, 20),
        sized(toolEdit("sle_tt4", QString(), arial12()), 457, 128, 20),
        sized(toolButton("cb_16", QStringLiteral("颜色")), 302, 100, 40),
        sized(colourList(), 407, 372, 40),
        sized(toolButton("cb_15", QStringLiteral("右")), 146, 104, 20),
        sized(toolButton("cb_14", QStringLiteral("中")), 146, 104, 20),
        sized(toolButton("cb_13", QStringLiteral("左")), 146, 104, 30),
        sized(toolButton("cb_12", QStringLiteral("细体")), 210, 104, 20),
        sized(toolButton(s.names.bold, QStringLiteral("粗体"), songTi11(true)), 210, 104, 30),
        sized(toolButton("cb_10", QStringLiteral("编辑模式"), arial12()), 398, 104, 10),
        sized(toolButton(s.names.preview, QStringLiteral("预览模式"), arial12()), 398, 104, 20),
        sized(toolButton("cb_8", QStringLiteral("设置宽度")), 357, 108, 30),
        sized(caption("st_7", QStringLiteral("线宽度")), 224, 80),
        sized(toolEdit("sle_4", QString(), arial12()), 265, 100, 30),
        sized(toolEdit("sle_3", s.bandHeightText, arial12()), 283, 100, 30),
        sized(toolButton("cb_7", s.bandHeightCaption, arial12()), s.bandButtonWidth, 104, 20),
        sized(caption("st_6", QStringLiteral("-"), right).hide(), 69, 60),
        sized(caption("st_2", QStringLiteral("none"), left, Frame::Lowered).hide(), 274, 100),
        sized(caption("st_5", QStringLiteral("打印行号")).hide(), 293, 72),
        sized(toolButton("cb_5", QStringLiteral("退出")), 233, 108, 10),
        sized(toolEdit("sle_2", QStringLiteral("1")).hide(), 274, 100, 30),
        sized(toolButton("cb_3", QStringLiteral("批打")).hide(), 224, 108, 30),
        sized(toolEdit("sle_1", QString(), songTi11(), true), 224, 100, 30),
        sized(caption("st_4", QStringLiteral("字号"), right, Frame::None, kBlack), 165, 72),
        sized(caption("st_3", QStringLiteral("字体"), right, Frame::None, kBlack), 178, 72),
        sized(sizeList(), 242, 1424, 30),
        sized(faceList(!s.lineTools()), 407, 452, 20),
        sized(toolButton("cb_2", QStringLiteral("设置字体")), 357, 108, 20),
        sized(toolButton("cb_4", QStringLiteral("纸张设定")), 302, 108, 30),
        sized(toolButton("cb_6", QStringLiteral("保存调整格式")), 576, 108, 20),
        sized(toolButton("cb_1", QStringLiteral("打印")), 279, 108, 10),
        sized(caption("st_1", QString(), left, Frame::Lowered).hide(), 233, 100),
        sized(labelView(), 3515, 2140, 10),
    };
    // The one-across window has no line tools; its preview button is named cb_8.
    if (!s.lineTools())
        std::erase_if(rows, [](const pf::ControlEntry& r) {
            // With w_107's names two rows are called cb_8, the preview button and the line width
            // button, so the caption has to tell them apart; the name alone would remove both. The
            // 35 rows drop to 30, the number of places creationOrder() lists for Sheet::One.
            return r.name == "cb_19" || r.name == "cb_18" || r.name == "st_7" ||
                   r.name == "sle_4" || (r.name == "cb_8" && r.text == QStringLiteral("设置宽度"));
        });
    return rows;
}

pf::CommandTable ColumnLabelWindow::commands()
{
    pf::CommandTable c = {
        {m_setup.names.filter, on(this, textFilter)},
        {"cb_16", on(this, colourCommand)},
        {"cb_15", on(this, rightCommand)},
        {"cb_14", on(this, centreCommand)},
        {"cb_13", on(this, leftCommand)},
        {"cb_12", on(this, normalCommand)},
        {m_setup.names.bold, on(this, boldCommand)},
        {"cb_10", on(this, editMode)},
        {m_setup.names.preview, on(this, previewMode)},
        {"cb_7", on(this, bandHeightCommand)},
        {"cb_5", on(this, closeCommand)},
        {"cb_3", on(this, batchPrintEveryRow)},
        {"cb_2", on(this, fontCommand)},
        {"cb_4", on(this, paperSetup)},
        {"cb_6", on(this, layoutSaveCommand)},
        {"cb_1", on(this, plainPrint)},
    };
    // In w_107 cb_8 is already the preview button's key in the table above, so adding the width
    // command there would give one button two entries.
    if (m_setup.lineTools()) {
        c.push_back({"cb_18", on(this, selectAllCommand)});
        c.push_back({"cb_19", on(this, selectNoneCommand)});
        c.push_back({"cb_8", on(this, lineWidthCommand)});
    }
    return c;
}

void ColumnLabelWindow::create()
{
    // An own place replaces the whole position whose final control name matches; a name with no
    // match is ignored. In w_110, cb_19 moves from 3118,148 to 3122,144. An own place for dw_1
    // would also need a width and height, since it overwrites the size set by columnPositions().
    std::vector<pf::Position> places = columnPositions(m_setup.sheet, m_setup.names);
    for (const pf::Position& own : m_setup.ownPlaces)
        for (pf::Position& p : places)
            if (qstrcmp(p.name, own.name) == 0)
                p = own;
    // This comes first because the steps below use controls it creates, among them
    // ddlb_fontnamelise, which it also stores.
    buildLabelWindow(pf::arrange(family(), places), commands());
    PF_KEEP(sle_tt4);
    PF_KEEP(sle_3);
    PF_KEEP(st_2);
    // family() drops sle_4 for the one-across sheet, so the pointer stays null there and the plain
    // object pick is attached instead.
    if (m_setup.lineTools()) {
        PF_KEEP(sle_4);
        attachPickWithLineWidth(*this);
    } else {
        attachObjectPick(*this);
    }
    ColumnLabelWindow* self = this;
    // The chosen index is ignored, so every choice of a face runs the same band height step.
    ddlb_fontnamelise->selectionChanged = [self](int) { bandHeightOnFontChoice(*self); };
}

void ColumnLabelWindow::open() { columnLabelOpen(*this); }

void ColumnLabelWindow::showProduct(const pf::OptText& parm) { columnLabelShowProduct(*this, parm); }

void ColumnLabelWindow::resize()
{
    frame::refitView(this, dw_1, kRefitAllowance, p1, p2);
}
