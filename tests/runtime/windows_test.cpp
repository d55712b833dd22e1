// Opening, response windows, closing and the end of the program.
#include "support/shop_fixture.h"
#include "test_windows.h"

#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window_lookup.h"
#include "records/w_jdt.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace test;

namespace {
class WindowsTest : public ShopFixture {};

bool ended() { return pf::Application::instance()->ended(); }
} // namespace

TEST_F(WindowsTest, OpenWithParmRunsOpenInsideTheCallWithTheParameter)
{
    QPointer<ProbeWindow> w;
    QStringList log;
    pf::dispatch([&] {
        pf::openWithParm(w, QStringLiteral("40000"));
        log << (w && w->isOpen() ? "open returned, window open" : "not open");
    });
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->hadParm);
    EXPECT_EQ(w->parmAtOpen, "40000");
    EXPECT_EQ(log, QStringList{"open returned, window open"});
    EXPECT_TRUE(w->qwidget()->isVisible());
    EXPECT_EQ(w->qwidget()->parentWidget(), nullptr); // top-level, never a child of the opener

    // Opening the same variable again only activates it; the open event does not run again.
    int opens = 0;
    w->onOpen = [&] { ++opens; };
    pf::openWithParm(w, QStringLiteral("7"));
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(pf::message().stringParm, QStringLiteral("7"));
}

TEST_F(WindowsTest, ResponseWindowReturnsAfterItClosesWithTheReturnValue)
{
    QPointer<ProbeWindow> main;
    pf::open(main);
    QPointer<ProbeWindow> response;
    QStringList log;
    main->cb_1->clicked = [&] {
        response = new ProbeWindow(QStringLiteral("查询"));
        response->onOpen = [&] {
            // The user's answer arrives as queued input while the window waits.
            pf::post(response, [&] {
                log << "answer";
                pf::closeWithReturn(response, QStringLiteral("可乐"));
                log << "after closeWithReturn";
            });
        };
        pf::openResponseWindow(response, main);
        log << "open returned:" + pf::message().stringParm.value_or("null");
    };
    main->cb_1->click();
    EXPECT_EQ(log, (QStringList{"answer", "after closeWithReturn", "open returned:可乐"}));
    pump();
    EXPECT_TRUE(response.isNull());
    EXPECT_TRUE(main && main->isOpen());
}

TEST_F(WindowsTest, ClosingOneTopLevelWindowLeavesTheOthersAndTheLastEndsTheProgram)
{
    QPointer<ProbeWindow> first, second;
    pf::open(first);
    second = new ProbeWindow(QStringLiteral("second"));
    pf::openWindow(second, first);
    int closeEvents = 0;
    first->onClose = [&] { ++closeEvents; };

    first->cb_1->clicked = [&] { pf::close(first); };
    first->cb_1->click();
    pump();
    EXPECT_EQ(closeEvents, 1);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isOpen() && second->qwidget()->isVisible());
    EXPECT_FALSE(ended());

    EXPECT_EQ(pf::close(second), 1);
    EXPECT_TRUE(ended());
    EXPECT_EQ(pf::close(second), -1); // already closed
}

TEST_F(WindowsTest, TitleBarCloseTakesTheSamePath)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    int closeEvents = 0;
    w->onClose = [&] { ++closeEvents; };
    w->qwidget()->close();
    pump();
    EXPECT_EQ(closeEvents, 1);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(ended());
}

TEST_F(WindowsTest, OpenTitlesAreFoundUntilTheWindowCloses)
{
    const QString title = QStringLiteral("大标签打印 d102");
    EXPECT_FALSE(pf::findWindow(title));
    QPointer<ProbeWindow> w = new ProbeWindow(title);
    pf::openWindow(w, nullptr);
    EXPECT_TRUE(pf::findWindow(title));
    EXPECT_FALSE(pf::findWindow(title + " ")); // exact title only
    pf::close(w);
    EXPECT_FALSE(pf::findWindow(title));
}

TEST_F(WindowsTest, GeometryIsKeptInUnitsWithTheSixteenBitRule)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    pf::Control* c = w->sle_1;
    c->setWidth(40000.0);
    EXPECT_EQ(c->width(), -25536);
    c->setX(-20.5);
    EXPECT_EQ(c->x(), -20);
    c->setHeight(-10);
    EXPECT_EQ(c->height(), -10);
    EXPECT_EQ(c->widget()->height(), 0); // drawn as nothing
    c->setGeometry(400, 100, 320, 108);
    EXPECT_EQ(c->widget()->geometry(), QRect(87, 25, 70, 27)); // u*7/32, u/4
    EXPECT_EQ(c->width(), 320);
}

TEST_F(WindowsTest, GroupBoxLetsClicksThroughToWhatItFrames)
{
    QPointer<ProbeWindow> w;
    pf::open(w);
    int clicks = 0;
    w->cb_1->clicked = [&] { ++clicks; };
    QWidget* button = w->cb_1->widget();
    // The frame was made after the button and covers it.
    ASSERT_TRUE(w->gb_1->widget()->geometry().contains(button->geometry()));
    const QPoint centre = button->geometry().center();
    EXPECT_EQ(w->workspace()->childAt(centre), button);
    QTest::mouseClick(button, Qt::LeftButton);
    pump();
    EXPECT_EQ(clicks, 1);
}

namespace {
// Two static texts that overlap, like a caption and the value after it.
class OverlapWindow : public pf::Window {
public:
    OverlapWindow() : pf::Window(QStringLiteral("overlap")) { setSize(2000, 1200); }
    void create() override
    {
        add(value, QStringLiteral("st_1"), QStringLiteral("40000"));
        value->setGeometry(400, 100, 400, 72);
        add(caption, QStringLiteral("st_2"), QStringLiteral("caption"));
        caption->setGeometry(0, 100, 440, 72);
    }
    pf::StaticText* value = nullptr;
    pf::StaticText* caption = nullptr;
};
} // namespace

TEST_F(WindowsTest, AControlCreatedEarlierIsInFrontOfALaterOneItOverlaps)
{
    QPointer<OverlapWindow> w;
    pf::open(w);
    const QRect value = w->value->widget()->geometry();
    ASSERT_TRUE(value.intersects(w->caption->widget()->geometry()));
    EXPECT_EQ(w->workspace()->childAt(QPoint(value.left() + 1, value.center().y())), w->value->widget());
}

TEST_F(WindowsTest, WorkspaceComesFromTheRealWidgetAndResizeFollowsOpen)
{
    QPointer<ProbeWindow> w;
    QStringList log;
    w = new ProbeWindow();
    w->onOpen = [&] { log << "open"; };
    w->onResize = [&] { log << "resize"; };
    pf::openWindow(w, nullptr);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), "open");
    EXPECT_TRUE(log.contains("resize"));
    EXPECT_EQ(w->width(), 2000);
    EXPECT_EQ(w->height(), 1200);
    w->qwidget()->resize(700, 400);
    pump();
    EXPECT_EQ(w->workspaceWidth(), 3200); // 700 px * 32 / 7
    EXPECT_EQ(w->workspaceHeight(), 1600);
}

TEST_F(WindowsTest, EventLoopEndsWhenTheLastWindowClosesFromAHandler)
{
    QPointer<ProbeWindow> first, second;
    pf::open(first);
    second = new ProbeWindow(QStringLiteral("second"));
    pf::openWindow(second, nullptr);
    first->cb_1->clicked = [&] { pf::close(first); };
    second->cb_1->clicked = [&] { pf::close(second); };
    // The user clicks 退出 in one window, later in the other.
    first->cb_1->postClick();
    QTimer::singleShot(50, [&] { second->cb_1->click(); });
    EXPECT_EQ(pf::Application::instance()->exec(), 0);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull()); // destroyed before exec returns
}

TEST_F(WindowsTest, TabOrderZeroLeavesAControlClickable)
{
    QPointer<ProbeWindow> w = new ProbeWindow();
    pf::openWindow(w, nullptr);
    // Tab 0: out of the Tab sequence, yet an edit still takes a click.
    EXPECT_EQ(w->sle_1->widget()->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(w->gb_1->widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowsTest, EachKindOfWindowGetsItsFrame)
{
    struct Frame {
        const char* what;
        std::function<pf::Window*()> open;
        bool minMax, modal, resizable;
    };
    QPointer<ProbeWindow> main, popup, response;
    const auto probe = [](QPointer<ProbeWindow>& w, pf::WindowKind kind) {
        w = new ProbeWindow(QStringLiteral("frame"));
        w->setKind(kind);
        pf::openWindow(w, nullptr);
        return w.data();
    };
    const Frame frames[] = {
        {"main window", [&] { return probe(main, pf::WindowKind::Main); }, true, false, true},
        {"pop-up", [&] { return probe(popup, pf::WindowKind::Popup); }, false, false, true},
        {"response window", [&] { return probe(response, pf::WindowKind::Response); }, false, true, true},
        {"the export's progress window", [] { return pf::open(w_jdt); }, false, false, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        pf::Window* w = f.open();
        ASSERT_TRUE(w && w->isOpen());
        const QWidget* widget = w->qwidget();
        const Qt::WindowFlags flags = widget->windowFlags();
        EXPECT_TRUE(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), f.minMax);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), f.minMax);
        EXPECT_EQ(widget->isModal(), f.modal);
        EXPECT_EQ(widget->minimumSize() != widget->maximumSize(), f.resizable);
        EXPECT_EQ(widget->parentWidget(), nullptr);
        pf::close(w);
        pump();
    }
}
