// The wheel goes through `other` with the message number 522 (vertical) or
// 526 (horizontal); a result of 1 consumes it.
#include "view_fixture.h"

#include "platform/runtime/message.h"

#include <QScrollBar>

namespace viewtest {
namespace {

// A grid larger than its widget both ways, so that either wheel direction has room to scroll.
class Wheel : public ViewTest {
protected:
    void SetUp() override
    {
        QString rows;
        for (int i = 1; i <= 200; ++i) rows += QStringLiteral("%1\t商品%1\t规格\n").arg(i);
        load("grid.psr", rows);
        widget()->resize(300, 300); // narrower than the columns: both bars
        settle();
    }
};

// Turns the wheel one notch of 120 for each direction and answer. With (0, -120) the handler sees
// 522: answer 1 leaves both bars at 0, answer 0 lets the vertical one move.
TEST_F(Wheel, ConsumedByOtherOrScrolls)
{
    struct Case { QPoint angle; quint16 number; long answer; bool scrolls; };
    const Case cases[] = {
        {{0, -120}, 522, 1, false},
        {{0, -120}, 522, 0, true},
        {{-120, 0}, 526, 1, false},
        {{-120, 0}, 526, 0, true},
    };
    for (const Case& c : cases) {
        // The second case leaves the vertical bar scrolled; without this reset the third would
        // count that as its own movement.
        widget()->verticalScrollBar()->setValue(0);
        widget()->horizontalScrollBar()->setValue(0);
        // Stays empty if the handler is not called, which then fails the comparison with the
        // number.
        std::optional<quint16> seen;
        view->other = [&](quint64, qint64) { seen = pf::message().number; return c.answer; };
        wheel(QPoint(50, 100), c.angle);
        const bool moved = widget()->verticalScrollBar()->value() != 0
                        || widget()->horizontalScrollBar()->value() != 0;
        EXPECT_EQ(seen, c.number);
        EXPECT_EQ(moved, c.scrolls) << "number " << c.number << " answer " << c.answer;
        EXPECT_EQ(view->getRow(), 1) << "the wheel never moves the current row";
    }
}

// An unset `other` has the effect of answer 0.
TEST_F(Wheel, NoHandlerScrolls)
{
    wheel(QPoint(50, 100), QPoint(0, -120));
    EXPECT_GT(widget()->verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace viewtest
