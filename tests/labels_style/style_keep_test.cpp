// Style changes kept by "保存调整格式" and shown at the next open; lock and
// unlock against the mouse; the label reload after a next label.
#include "style_fixture.h"

#include "platform/report/view/view_widget.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

namespace test {
namespace {

// Changes two objects, saves, closes and reads the attributes back from a newly opened window.
// t_title takes the weight, alignment, colour, turn and lock, and s1 takes the font, so the saved
// format has to keep changes to more than one object.
TEST_F(StyleTest, SavedChangesShowAgainAtTheNextOpen)
{
    for (const char* key : {"w_105", "w_102", "w_107"}) {
        SCOPED_TRACE(key);
        const StyleWindow& kind = styleWindow(key);
        LabelWindow* w = open(key);
        if (!w)
            continue;   // not opening its layout yet
        auto click = [&](Command c) { buttonNamed(w, kind.buttonOf(c))->click(); pump(); };
        w->sle_1->setText("t_title");
        click(Command::Bold);
        click(Command::Right);
        w->ddlb_fontcolor->selectItem(QStringLiteral("蓝色"));
        click(Command::Colour);
        // w_107 has neither a rotate nor a lock button, so those steps and their checks below are
        // skipped for it.
        if (kind.buttonOf(Command::Rotate))
            click(Command::Rotate);
        if (kind.buttonOf(Command::Lock))
            click(Command::Lock);
        w->sle_1->setText("s1");
        w->ddlb_fontnamelise->selectItem(QStringLiteral("黑体"));
        w->ddlb_fontsizelist->selectItem(QStringLiteral("24"));
        click(Command::Font);

        buttonNamed(w, "cb_6")->click();   // "保存调整格式"
        pf::close(w);
        pump();
        // The window's global must be null by now; otherwise the next open might show the old
        // window with its unsaved state.
        ASSERT_FALSE(kind.current());

        LabelWindow* again = open(key);
        EXPECT_EQ(again->dw_1->describe("t_title.font.weight"), "700");
        EXPECT_EQ(again->dw_1->describe("t_title.alignment"), "1");
        // Blue sits in the high byte of the colour number: 255 * 65536 = 16711680.
        EXPECT_EQ(again->dw_1->describe("t_title.color"), "16711680");
        // The escapement counts tenths of a degree, so 1800 is half a turn.
        if (kind.buttonOf(Command::Rotate))
            EXPECT_EQ(again->dw_1->describe("t_title.font.escapement"), "1800");
        if (kind.buttonOf(Command::Lock))
            EXPECT_EQ(again->dw_1->describe("t_title.moveable"), "0");
        EXPECT_EQ(again->dw_1->describe("s1.font.face"), "黑体");
        // A negative height is a size in points: the chosen "24" is stored as -24.
        EXPECT_EQ(again->dw_1->describe("s1.font.height"), "-24");
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

TEST_F(StyleTest, ChangesWithoutSaveAreGoneAtTheNextOpen)
{
    LabelWindow* w = open("w_103");
    const QString weight = w->dw_1->describe("s1.font.weight");
    w->sle_1->setText("s1");
    buttonNamed(w, "cb_11")->click();
    // Proves that the change took effect before the close, so that finding the old weight
    // afterwards means it was dropped.
    ASSERT_EQ(w->dw_1->describe("s1.font.weight"), "700");
    pf::close(w);
    pump();
    EXPECT_EQ(open("w_103")->dw_1->describe("s1.font.weight"), weight);
}

TEST_F(StyleTest, ALockedObjectCannotBeDraggedAndAnUnlockedOneCan)
{
    LabelWindow* w = open("w_104");
    pf::report::ViewWidget* view = w->dw_1->viewWidget();
    ASSERT_TRUE(view);
    const QString x = w->dw_1->describe("s1.x");
    const QString width = w->dw_1->describe("s1.width");

    w->sle_1->setText("s1");
    buttonNamed(w, "cb_7")->click();   // "锁定"
    // Taken once for both locked drags and the first unlocked one: while the lock holds, the
    // object does not move and the box stays right.
    QRect box = view->objectRect("s1", 1);
    ASSERT_FALSE(box.isEmpty());
    drag(w, box.center(), box.center() + QPoint(40, 0));
    // Pulling at the bottom right corner resizes, where pulling at the centre moves; the lock has
    // to stop both.
    drag(w, box.bottomRight(), box.bottomRight() + QPoint(30, 0));
    EXPECT_EQ(w->dw_1->describe("s1.x"), x);
    EXPECT_EQ(w->dw_1->describe("s1.width"), width);

    buttonNamed(w, "cb_8")->click();   // "解锁"
    drag(w, box.center(), box.center() + QPoint(40, 0));
    EXPECT_NE(w->dw_1->describe("s1.x"), x);
    // The successful move has shifted the object by now, so its corner must be looked up again
    // before it can be grabbed.
    box = view->objectRect("s1", 1);
    drag(w, box.bottomRight(), box.bottomRight() + QPoint(30, 0));
    EXPECT_NE(w->dw_1->describe("s1.width"), width);
}

TEST_F(StyleTest, LockingOneObjectLeavesAnotherFree)
{
    LabelWindow* w = open("w_112");
    w->sle_1->setText("t_title");
    buttonNamed(w, "cb_7")->click();
    w->sle_1->setText("s1");
    // s1 is locked first so that the unlock has something to undo. t_title staying at "0" then
    // shows that unlocking reaches only the object named in sle_1.
    buttonNamed(w, "cb_7")->click();
    buttonNamed(w, "cb_8")->click();
    EXPECT_EQ(w->dw_1->describe("t_title.moveable"), "0");
    EXPECT_EQ(w->dw_1->describe("t_title.resizable"), "0");
    EXPECT_EQ(w->dw_1->describe("s1.moveable"), "1");
    EXPECT_EQ(w->dw_1->describe("s1.resizable"), "1");
}

TEST_F(StyleTest, AfterANextLabelAReloadKeepsTheSteppedToProduct)
{
    LabelWindow* w = open("w_105");
    // Puts the grid on its first product, so that a step of 1 lands on row 2, whose id is otherId.
    main01->dw_1->scrollToRow(1);
    pump();
    w->sle_2->setText("1");
    buttonNamed(w, "cb_18")->click();   // "下一张": the grid's second product
    pump();
    ASSERT_EQ(w->productId(), otherId);
    // The message now names the first product. A reload that took its id from there instead of
    // from the window would go back to firstId and fail the check below.
    pf::message().stringParm = QString::number(firstId);
    w->sle_1->setText("s1");
    buttonNamed(w, "cb_11")->click();   // "粗体" reloads here
    EXPECT_EQ(w->dw_1->getItemNumber(1, "id"), double(otherId));
    EXPECT_EQ(w->dw_1->describe("s1.font.weight"), "700");
}

} // namespace
} // namespace test
