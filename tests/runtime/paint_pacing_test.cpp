// While a run goes on, a window whose texts change at every step is drawn a
// few times a second, not once a step; when the run ends its last state is
// drawn.
#include "platform/runtime/paint_pacing.h"
#include "paint_counter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PaintPacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 100);
        label = new QLabel(QStringLiteral("0"), window.get());
        label->setGeometry(10, 10, 200, 30);
        window->show();
        settle();
        label->installEventFilter(&counter);
        counter.paints = 0;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // One step of a run: the text changes and events run, as between labels.
    void steps(int n)
    {
        for (int i = 1; i <= n; ++i) {
            label->setText(QString::number(i));
            settle();
        }
    }
    std::unique_ptr<QWidget> window;
    QLabel* label = nullptr;
    test::PaintCounter counter;
};

TEST_F(PaintPacingTest, WithoutARunEveryStepIsDrawn)
{
    steps(30);
    EXPECT_GE(counter.paints, 30);
}

TEST_F(PaintPacingTest, ARunDrawsAFewTimesAndItsLastStateWhenItEnds)
{
    QElapsedTimer clock;
    clock.start();
    {
        pf::PaintPacing pacing;
        EXPECT_TRUE(pf::PaintPacing::active());
        steps(100);
        const qint64 elapsed = clock.elapsed();
        EXPECT_GE(counter.paints, 1);
        EXPECT_LE(counter.paints, 2 + elapsed / pf::PaintPacing::kInterval.count());
    }
    EXPECT_FALSE(pf::PaintPacing::active());
    const int before = counter.paints;
    settle();
    EXPECT_EQ(counter.paints, before + 1);
}

TEST_F(PaintPacingTest, AHeldBackRepaintIsDrawnWhenTheIntervalIsOver)
{
    pf::PaintPacing pacing;
    steps(5);
    const int before = counter.paints;
    QThread::msleep(2 * pf::PaintPacing::kInterval.count());
    settle();
    EXPECT_EQ(counter.paints, before + 1);
    // Nested runs: the inner one ending keeps the outer one's pacing.
    { pf::PaintPacing inner; }
    EXPECT_TRUE(pf::PaintPacing::active());
}

} // namespace
