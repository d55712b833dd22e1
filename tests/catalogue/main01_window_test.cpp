// main01 itself: its controls, its open and its resize rule.
#include "app/welkrona.h"
#include "catalogue_fixture.h"

#include "platform/report/view/view_widget.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace test {
namespace {

// Compares the catalogue window with a table of expected controls, then exercises its open event,
// its resize event and the mouse wheel over the grid. The table and the window's own control list
// are walked side by side, so a control added, removed or created in another order must be changed
// in the table too. A null face means that the font is not checked. The later tests choose a row
// by typing its number into sle_1 and clicking cb_8, and fire window events by name instead of
// waiting for the platform to send them.
struct ControlRow {
    const char* name;
    const char* kind;
    const char* text;
    const char* face;
    int points;
    int x, y, width, height, tab;
};

// Creation order, as the other windows and the tab order rely on it.
const ControlRow kControls[] = {
    {"cb_23", "button", "小标降", "宋体", 11, 1486, 204, 320, 108, 30},
    {"cb_22", "button", "四列2", "Arial", 12, 2761, 204, 251, 108, 20},
    {"cb_21", "button", "四列1", "Arial", 12, 2505, 204, 251, 108, 110},
    {"cb_20", "button", "三列", "宋体", 11, 2295, 204, 206, 108, 100},
    {"cb_19", "button", "二列", "宋体", 11, 2085, 204, 206, 108, 90},
    {"cb_18", "button", "一列", "宋体", 11, 1874, 204, 206, 108, 80},
    {"cb_16", "button", "批量删除", "宋体", 11, 795, 64, 370, 108, 110},
    {"cb_17", "button", "退出", "宋体", 11, 4133, 64, 251, 108, 70},
    {"cb_15", "button", "中标降", "宋体", 11, 1166, 204, 320, 108, 60},
    {"cb_14", "button", "保存调整格式", "宋体", 11, 3671, 204, 485, 108, 50},
    {"cb_13", "button", "查询", "宋体", 11, 1682, 64, 366, 108, 100},
    {"cb_12", "button", "导出", "宋体", 11, 3406, 204, 265, 108, 90},
    {"cb_11", "button", "删除", "宋体", 11, 430, 64, 366, 108, 60},
    {"cb_10", "button", "新增", "宋体", 11, 64, 64, 366, 108, 90},
    {"cb_9", "button", "大标降", "宋体", 11, 846, 204, 320, 108, 80},
    {"cb_8", "button", "跳转", "宋体", 11, 2272, 64, 366, 108, 70},
    {"sle_1", "edit", "1", "宋体", 11, 2053, 64, 215, 108, 60},
    {"cb_7", "button", "保存", "宋体", 11, 1166, 64, 366, 108, 50},
    {"cb_5", "button", "小标", "宋体", 11, 585, 204, 261, 108, 40},
    {"cb_3", "button", "中标", "宋体", 11, 325, 204, 261, 108, 30},
    {"cb_6", "button", "上一张", "宋体", 11, 2638, 64, 366, 108, 60},
    {"cb_4", "button", "下一张", "宋体", 11, 3008, 64, 366, 108, 50},
    {"cb_2", "button", "导入", "宋体", 11, 3145, 204, 256, 108, 40},
    {"cb_1", "button", "大标", "宋体", 11, 64, 204, 261, 108, 20},
    {"dw_1", "view", "", nullptr, 0, 46, 428, -1, -1, 10},
    {"gb_2", "group", "列表", "宋体", 10, 9, 360, -1, -1, 0},
    {"gb_1", "group", "", "宋体", 11, 9, 0, -1, 348, 0},
    {"gb_3", "group", "", "宋体", 11, 9, 372, 4146, 348, 0},
};

// The first cast that fits decides. No table row uses "other", so a control of an unlisted class
// fails the comparison.
const char* kindOf(pf::Control* c)
{
    if (qobject_cast<pf::CommandButton*>(c)) return "button";
    if (qobject_cast<pf::SingleLineEdit*>(c)) return "edit";
    if (qobject_cast<pf::ReportView*>(c)) return "view";
    if (qobject_cast<pf::GroupBox*>(c)) return "group";
    return "other";
}

using Main01Window = CatalogueTest;

TEST_F(Main01Window, BuildsItsControlsInCreationOrder)
{
    EXPECT_EQ(w().title(), mainWindowTitle());
    const auto& controls = w().control();
    // Stops the test on a different count, because the loop uses the same index for both lists.
    ASSERT_EQ(controls.size(), std::size(kControls));
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& row = kControls[i];
        pf::Control* c = controls[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->name(), QString::fromLatin1(row.name));
        EXPECT_STREQ(kindOf(c), row.kind);
        // The view has no caption to compare; the empty text in its row only fills the column.
        if (qstrcmp(row.kind, "view") != 0)
            EXPECT_EQ(c->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(c->x(), row.x);
        EXPECT_EQ(c->y(), row.y);
        // Sizes that the resize rule replaces are marked -1.
        if (row.width >= 0) EXPECT_EQ(c->width(), row.width);
        if (row.height >= 0) EXPECT_EQ(c->height(), row.height);
        EXPECT_EQ(c->tabOrder(), row.tab);
        if (row.face) {
            EXPECT_EQ(c->font().face, QString::fromUtf8(row.face));
            EXPECT_EQ(c->font().points, row.points);
            EXPECT_EQ(c->font().weight, 400);
            // Only the two Arial buttons, cb_21 and cb_22, expect 0; the other controls with a
            // face expect 134.
            EXPECT_EQ(c->font().charset, qstrcmp(row.face, "Arial") == 0 ? 0 : 134);
        }
    }
    EXPECT_EQ(w().sle_1->textColor(), 33554432);
    EXPECT_EQ(w().gb_2->backColor(), 67108864);
    // Since the window opens maximized, the sizes that follow it depend on the screen and have no
    // fixed value in the table.
    EXPECT_TRUE(w().qwidget()->isMaximized());
}

TEST_F(Main01Window, OpensOnEveryProductWithTheFirstRowCurrent)
{
    EXPECT_EQ(grid().rowCount(), productCount());
    EXPECT_EQ(grid().getRow(), 1);
    EXPECT_EQ(w().iix, 0);
    EXPECT_EQ(idAt(1), 1); // the layout lists products by id
}

TEST_F(Main01Window, OpenAgainReloadsEveryProductAndReturnsToIix)
{
    w().sle_1->setText(QStringLiteral("7"));
    click(w().cb_8);
    click(w().cb_11); // iix = 7, row 7 gone from the grid (not saved)
    // Counted after the delete: with 30 products this is 29, and the reload must bring back 30.
    const long before = grid().rowCount();
    w().triggerEvent(QStringLiteral("open"));
    EXPECT_EQ(grid().rowCount(), before + 1); // the unsaved delete is dropped
    // Row 7 comes from iix. On the first open iix is 0 and row 1 becomes current instead.
    EXPECT_EQ(grid().getRow(), 7);
}

TEST_F(Main01Window, ResizeRuleFollowsTheOuterSize)
{
    struct Case { int W, H; };
    // The painted size, a small one and one whose grid height is negative.
    for (const Case c : {Case{4526, 2436}, Case{3000, 1500}, Case{2000, 500}}) {
        SCOPED_TRACE(c.W);
        // Leaves the maximized state first, so that the size set next can take effect.
        w().qwidget()->showNormal();
        w().setSize(c.W, c.H);
        w().triggerEvent(QStringLiteral("resize"));
        // Read back instead of using c.W and c.H, as the window may end up with a size other than
        // the one asked for.
        const int W = w().width(), H = w().height();
        // The expected values are 16-bit, like the results of the rule. A width of 4526 gives 4466
        // for the group boxes and 4406 for the grid.
        EXPECT_EQ(w().gb_1->width(), qint16(W - 60));
        EXPECT_EQ(w().gb_2->width(), qint16(W - 60));
        EXPECT_EQ(grid().width(), qint16(W - 120));
        EXPECT_EQ(w().gb_2->height(), qint16(H - 480));
        // A height of 500 gives 500 - 580 = -80, and the grid must report that negative value, not
        // one clamped to 0.
        EXPECT_EQ(grid().height(), qint16(H - 580));
        // Nothing else moves or stretches.
        EXPECT_EQ(grid().x(), 46);
        EXPECT_EQ(grid().y(), 428);
        EXPECT_EQ(w().gb_3->width(), 4146);
    }
}

TEST_F(Main01Window, WheelLeavesTheGridAlone)
{
    w().sle_1->setText(QStringLiteral("3"));
    click(w().cb_8);
    pf::report::ViewWidget* view = grid().viewWidget();
    ASSERT_TRUE(view);
    view->resize(600, 200); // fewer rows than the catalogue fit: the wheel could scroll
    auto turnWheel = [view] {
        const QPointF at(50, 60);
        // An angle delta of 120 is one notch in Qt, so -360 turns the wheel three notches down.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the scroll bar can be read straight
        // after the turn.
        QApplication::sendEvent(view->viewport(), &wheel);
    };
    // Taken after the jump to row 3 and the resize, since both can move the scroll bar themselves.
    const int scrolled = view->verticalScrollBar()->value();
    turnWheel();
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(grid().getRow(), 3);

    // Without the guard the same turn scrolls: the check above can fail.
    grid().other = nullptr;
    turnWheel();
    EXPECT_NE(view->verticalScrollBar()->value(), scrolled);
}

} // namespace
} // namespace test
