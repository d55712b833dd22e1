// Enter and Tab: Tab walks the editable columns and wraps to the next row,
// send(256, 9, 0) is the same Tab, Enter raises ue_enter first, edits go into
// the rows as item changes.
#include "view_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace viewtest {
namespace {

using pf::report::RowStatus;

class Keys : public ViewTest {
protected:
    void SetUp() override { load("grid.psr", "1\t苹果汁\t1L\n2\t橙汁\t2L\n3\t可乐\t3L"); }
    std::pair<long, QString> cell() const { return {widget()->editRow(), widget()->editObject()}; }
};

TEST_F(Keys, TabWalksColumnsAndWrapsBothWays)
{
    using Cell = std::pair<long, QString>;
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), Cell(1, "id"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), Cell(1, "s2"));
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), Cell(2, "id"));
    EXPECT_EQ(view->getRow(), 2);
    key(Qt::Key_Backtab);
    EXPECT_EQ(cell(), Cell(1, "s2"));
    EXPECT_EQ(view->getRow(), 1);
}

TEST_F(Keys, SendTabActsLikeTheUsersTab)
{
    using Cell = std::pair<long, QString>;
    view->send(256, 9, 0);
    EXPECT_EQ(cell(), Cell(1, "id"));
    for (int i = 0; i < 3; ++i) view->send(256, 9, 0);
    EXPECT_EQ(cell(), Cell(2, "id"));
    // Other messages and keys are not Tab.
    view->send(256, 13, 0);
    view->send(257, 9, 0);
    EXPECT_EQ(cell(), Cell(2, "id"));
}

TEST_F(Keys, EnterRaisesUeEnterFirst)
{
    using Cell = std::pair<long, QString>;
    int raised = 0;
    view->ue_enter = [&] { ++raised; return 1L; };
    key(Qt::Key_Tab); // edit row 1, id
    key(Qt::Key_Return);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(cell(), Cell(1, "id")) << "a handled Enter moves nothing";

    // The Enter-as-Tab handler: send Tab, answer 1.
    view->ue_enter = [&] { ++raised; view->send(256, 9, 0); return 1L; };
    key(Qt::Key_Enter);
    EXPECT_EQ(cell(), Cell(1, "s1"));

    // Not handled: the view goes to the same column of the next row.
    view->ue_enter = [&] { ++raised; return 0L; };
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), Cell(2, "s1"));
    EXPECT_EQ(raised, 3);
}

TEST_F(Keys, TypedTextBecomesAnItemChange)
{
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // row 1, s1
    widget()->editor()->setText(QStringLiteral("葡萄汁"));
    EXPECT_EQ(view->getItemString(1, "s1"), QStringLiteral("苹果汁")) << "not before it is accepted";
    key(Qt::Key_Tab);
    EXPECT_EQ(view->getItemString(1, "s1"), QStringLiteral("葡萄汁"));
    EXPECT_TRUE(view->data()->columnModified(1, view->data()->columnIndex(u"s1")));

    // acceptText commits what is pending, and leaves untouched cells alone.
    widget()->editor()->setText(QStringLiteral("2 L"));
    EXPECT_EQ(view->acceptText(), 1);
    EXPECT_EQ(view->getItemString(1, "s2"), QStringLiteral("2 L"));
    EXPECT_EQ(view->getItemString(2, "s2"), QStringLiteral("2L"));
}

TEST_F(Keys, TextThatDoesNotFitANumberColumnKeepsTheEditorOpen)
{
    using Cell = std::pair<long, QString>;
    key(Qt::Key_Tab); // row 1, id (a long)
    widget()->editor()->setText(QStringLiteral("abc"));
    EXPECT_EQ(view->acceptText(), -1);
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), Cell(1, "id"));
    EXPECT_EQ(view->getItemNumber(1, "id"), 1.0);
    widget()->editor()->setText(QStringLiteral("40000"));
    key(Qt::Key_Tab);
    EXPECT_EQ(view->getItemNumber(1, "id"), 40000.0);
}

TEST_F(Keys, TypingOnTheCurrentRowStartsAnEdit)
{
    using Cell = std::pair<long, QString>;
    view->scrollToRow(2);
    widget()->setFocus();
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(widget(), &seven);
    EXPECT_EQ(cell(), Cell(2, "id"));
    EXPECT_EQ(widget()->editor()->text(), "7");
    EXPECT_EQ(view->acceptText(), 1);
    EXPECT_EQ(view->getItemNumber(2, "id"), 7.0);
}

TEST_F(Keys, ClickOnACellEditsItAndMakesItsRowCurrent)
{
    using Cell = std::pair<long, QString>;
    click(centreOf("s2", 3));
    EXPECT_EQ(view->getRow(), 3);
    EXPECT_EQ(cell(), Cell(3, "s2"));
    key(Qt::Key_Up);
    EXPECT_EQ(cell(), Cell(2, "s2"));
}

} // namespace
} // namespace viewtest
