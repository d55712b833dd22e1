// The close command and the mouse-wheel guard.
#include "support/shop_fixture.h"
#include "frame_windows.h"

#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "frame/frame.h"
#include "platform/runtime/application.h"
#include "platform/runtime/message.h"

#include <QPointer>

using namespace test;

namespace {
class FrameCloseTest : public ShopFixture {};
} // namespace

TEST_F(FrameCloseTest, ClosingMain01LeavesALabelWindowAndTheLastCloseEndsTheProgram)
{
    startProgram();
    ASSERT_TRUE(main01);
    // A QPointer turns null when its window is deleted, which is how the test tells a destroyed
    // window from one that is merely closed.
    QPointer<LayoutProbe> label = new LayoutProbe(QStringLiteral("大标签打印 d102"));
    // The label window is opened with main01 as its parent, and must still outlive it.
    pf::openWindow(label, main01);

    pf::close(main01); // what main01's "退出" does
    pump();
    EXPECT_TRUE(main01.isNull());
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isOpen());
    EXPECT_FALSE(pf::Application::instance()->ended());

    // create() wires this button to frame::closeCommand, so the click takes the path of a real
    // window.
    label->cb_5->click();
    pump();
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(pf::Application::instance()->ended());
}

TEST_F(FrameCloseTest, ClosingALabelWindowLeavesMain01)
{
    startProgram();
    QPointer<LayoutProbe> label = new LayoutProbe();
    pf::openWindow(label, main01);
    label->cb_5->click();
    pump();
    EXPECT_TRUE(label.isNull());
    ASSERT_TRUE(main01);
    EXPECT_TRUE(main01->isOpen());
    EXPECT_FALSE(pf::Application::instance()->ended());
}

TEST(WheelGuard, ConsumesOnlyTheVerticalWheel)
{
    struct Case {
        std::optional<quint16> number;
        long returnValue;
        long expected;
    };
    // Only 522 gives 1, whatever returnValue holds. Any other number, or none, hands returnValue
    // back: 526 with 7 gives 7.
    const std::vector<Case> cases = {
        {522, 0, 1}, {522, 7, 1}, {526, 0, 0}, {526, 7, 7}, {std::nullopt, 0, 0},
        {std::nullopt, 3, 3}, {256, 0, 0}, {0, 0, 0}, {65535, 0, 0},
    };
    // The message object is shared by the whole program, so it is copied here and restored after
    // the loop.
    const pf::MessageObject saved = pf::message();
    for (const Case& c : cases) {
        pf::message().number = c.number;
        pf::message().returnValue = c.returnValue;
        EXPECT_EQ(frame::wheelGuard(0x00780000, 0x01000100), c.expected)
            << "message " << (c.number ? int(*c.number) : -1);
    }
    pf::message() = saved;
}
