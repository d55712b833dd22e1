// Repaints nobody can see are not drawn: turning redraw on when it is on does
// nothing, and a run of changes draws the view a few times, not once each; but
// every change is drawn within one interval, whatever else paints meanwhile.
#include "view_fixture.h"

#include "platform/runtime/paint_pacing.h"
#include "paint_counter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QElapsedTimer>
#include <QThread>

using namespace viewtest;

namespace {

class Repaint : public ViewTest {
protected:
    void SetUp() override
    {
        QString rows;
        for (int i = 1; i <= 200; ++i) rows += QStringLiteral("%1\t商品%1\t1L\n").arg(i);
        load("grid.psr", rows);
        viewport()->installEventFilter(&counter);
        // Start from a quiet view: whatever was queued has been drawn.
        QThread::msleep(2 * pf::PaintPacing::kInterval.count());
        settle();
        counter.paints = 0;
    }
    test::PaintCounter counter;
};

// Counts the paints that cover the whole widget.
class WholePaints : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && QRegion(static_cast<QWidget*>(watched)->rect()).subtracted(static_cast<QPaintEvent*>(event)->region()).isEmpty())
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(Repaint, RedrawOnWhenAlreadyOnPaintsNothing)
{
    ASSERT_TRUE(widget()->redraw());
    for (int i = 0; i < 5; ++i) {
        view->setRedraw(true);
        settle();
    }
    EXPECT_EQ(counter.paints, 0);

    // Off and on again does draw.
    view->setRedraw(false);
    view->setRedraw(true);
    settle();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(Repaint, ARunOfStepsIsDrawnAFewTimesAndEndsDrawn)
{
    QElapsedTimer clock;
    clock.start();
    for (long row = 1; row <= 100; ++row) {
        view->scrollToRow(row);
        settle();
    }
    const qint64 elapsed = clock.elapsed();
    // The first step draws at once, then at most one per interval.
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, 2 + elapsed / pf::PaintPacing::kInterval.count());
    EXPECT_LT(counter.paints, 100);

    // The last state is drawn once the interval has passed.
    const int before = counter.paints;
    QThread::msleep(2 * pf::PaintPacing::kInterval.count());
    settle(); // the paced repaint is asked for
    settle(); // and drawn
    EXPECT_EQ(counter.paints, before + 1);
}

TEST_F(Repaint, APartialPaintLeavesTheWaitingWholeRepaintToCome)
{
    WholePaints whole;
    viewport()->installEventFilter(&whole);
    viewport()->repaint(); // drawn whole just now: the interval starts
    view->scrollToRow(100); // so this repaint waits
    // A corner is painted meanwhile (an expose, a cell editor closing): it
    // shows no more than that corner.
    viewport()->repaint(QRect(0, 0, 20, 20));
    const int before = whole.paints;
    QThread::msleep(2 * pf::PaintPacing::kInterval.count());
    settle();
    settle();
    EXPECT_EQ(whole.paints, before + 1);
}

} // namespace
