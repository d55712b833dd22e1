// Posting, yielding, dispatching and the runtime error path.
#include "support/shop_fixture.h"
#include "test_windows.h"

#include "platform/runtime/events.h"

#include <QPointer>

using namespace test;

namespace {
class EventsTest : public ShopFixture {};
} // namespace

// The click and "second" are queued while the handler runs, and yield() delivers them in the order
// posted, between "handler goes on" and "after yield". "third" is posted after the only yield, so
// it has to wait for the handler to end.
TEST_F(EventsTest, PostsRunInOrderAfterTheHandlerOrInsideItsYield)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    QStringList log;
    w->cb_1->clicked = [&] { log << "click"; };
    pf::dispatch([&] {
        w->cb_1->postClick();
        pf::post(w, [&] { log << "second"; });
        log << "handler goes on";
        pf::yield();
        log << "after yield";
        pf::post(w, [&] { log << "third"; });
        log << "handler ends";
    });
    pump();
    EXPECT_EQ(log, (QStringList{"handler goes on", "click", "second", "after yield", "handler ends", "third"}));
}

// The button is hidden before the click is posted, so it is invisible both when posting and on
// delivery.
TEST_F(EventsTest, PostedClickReachesAHiddenButton)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    int clicks = 0;
    w->cb_1->clicked = [&] { ++clicks; };
    w->cb_1->setVisible(false);
    w->cb_1->postClick();
    pump();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PostToAClosedOrDestroyedTargetIsDropped)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    int clicks = 0;
    w->cb_1->clicked = [&] { ++clicks; };
    w->cb_1->postClick();
    pf::post(w, [&] { ++clicks; });
    pf::close(w);
    pump();
    EXPECT_EQ(clicks, 0);
    // The window object is gone only after the pump, not as soon as close() returns.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(pf::pendingPosts(), 0);

    auto* target = new QObject;
    pf::post(target, [&] { ++clicks; });
    EXPECT_EQ(pf::pendingPosts(), 1);
    delete target;
    // Deleting a target takes its posts off the count at once, without a pump.
    EXPECT_EQ(pf::pendingPosts(), 0);
    pump();
    EXPECT_EQ(clicks, 0);
}

// The innermost dispatch() catches the error and shows its text, so the outer handler carries on
// with its next statement.
TEST_F(EventsTest, RuntimeErrorStopsOnlyThatHandlerAndIsShown)
{
    QStringList log;
    pf::dispatch([&] {
        log << "outer starts";
        pf::dispatch([&] {
            log << "inner starts";
            throw pf::RuntimeError("行 3：对象不存在");
            log << "inner never ends";
        });
        log << "outer goes on";
    });
    EXPECT_EQ(log, (QStringList{"outer starts", "inner starts", "outer goes on"}));
    // Has to stop the test on failure, since the next line indexes the first message.
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.contains("对象不存在"));
}

TEST_F(EventsTest, HandlerSurvivesItsWindowClosingDuringYield)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    QPointer<ProbeWindow> seenAfterYield;
    bool stillOpen = true;
    // The handler holds the window through a QPointer copy, which turns null on destruction
    // instead of dangling.
    w->cb_1->clicked = [&, self = QPointer<ProbeWindow>(w)] {
        pf::post(self, [self] { pf::close(self); }); // the user's "退出" queued meanwhile
        pf::yield();
        // Closed, but not yet destroyed while this handler runs.
        seenAfterYield = self;
        stillOpen = self && self->isOpen();
    };
    // The window closes inside this call but outlives the handler; the pump below destroys it.
    w->cb_1->click();
    EXPECT_FALSE(seenAfterYield.isNull());
    EXPECT_FALSE(stillOpen);
    pump();
    EXPECT_TRUE(w.isNull());
}

// Steps 0, 1 and 2 pass the yield and are counted; step 2 also posts the closing of `other`. The
// yield of step 3 runs that post, finds a window closed and returns false, so the count stays at
// 3.
TEST_F(EventsTest, YieldWhileOpenTellsAHandlerToStop)
{
    QPointer<ProbeWindow> label, other;
    pf::open(label);
    other = new ProbeWindow(QStringLiteral("other"));
    pf::openWindow(other, nullptr);
    int steps = 0;
    label->cb_1->clicked = [&, self = QPointer<ProbeWindow>(label)] {
        for (int i = 0; i < 10; ++i) {
            if (!pf::yieldWhileOpen(self, other))
                return;
            ++steps;
            if (i == 2)
                pf::post(other, [&] { pf::close(other); });
        }
    };
    label->cb_1->click();
    EXPECT_EQ(steps, 3);
}
