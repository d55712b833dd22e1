// View refit on resize: exact arithmetic, with the width the view reports.
#include "support/shop_fixture.h"
#include "frame_windows.h"

#include "frame/frame.h"

#include <QPointer>
#include <QWidget>

using namespace test;

namespace {

// A control that holds a different width than it is given.
class StubbornView : public pf::Control {
public:
    // delta is added to the width the control was given, while fixed, when set, replaces it
    // altogether. A fixed width of 0 is a value and not the same as nullopt.
    StubbornView(pf::Window* parent, int delta, std::optional<int> fixed)
        : pf::Control(parent, QStringLiteral("dw_1")), m_widget(new QWidget(parent->workspace())),
          m_delta(delta), m_fixed(fixed)
    {
        // Called here, not left to the base constructor, because widget() has nothing to return
        // until m_widget is set.
        applyAll();
    }
    QWidget* widget() const override { return m_widget; }
    qint16 width() const override
    {
        // Only the reported width differs; the width that was set stays in the base class.
        return m_fixed ? qint16(*m_fixed) : qint16(pf::Control::width() + m_delta);
    }

private:
    QWidget* m_widget;
    int m_delta;
    std::optional<int> m_fixed;
};

class RefitTest : public ShopFixture {
protected:
    // A workspace of exactly these units: x = px * 32 / 7, y = px * 4.
    void setWorkspace(pf::Window* w, int widthPx, int heightPx)
    {
        w->qwidget()->resize(widthPx, heightPx);
        pump();
    }
};

} // namespace

TEST_F(RefitTest, EveryWindowsAllowanceAndPaintedY)
{
    struct Case {
        const char* window;
        int allowance;
        int y;
    };
    const std::vector<Case> cases = {
        {"w_102", 400, 384}, {"w_103", 200, 368}, {"w_104", 200, 368}, {"w_105", 400, 368},
        {"w_106", 400, 368}, {"w_112", 400, 368}, {"w_107", 400, 360}, {"w_108", 400, 368},
        {"w_109", 400, 368}, {"w_110", 400, 368}, {"w_111", 400, 368}, {"w_101", 200, 156},
        {"w_intput", 200, 148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<LayoutProbe> w = new LayoutProbe(c.window);
        w->allowance = c.allowance;
        w->refitOnResize = true;
        pf::openWindow(w, nullptr);
        // create() places the view at 384, so each window's own y is set after opening. The refit
        // must leave it alone.
        w->dw_1->setY(c.y);
        // The resize makes the window call refitView, since refitOnResize is already set.
        setWorkspace(w, 700, 500); // 3200 x 2000 units
        // refitView stores the workspace height in p1 and its width in p2; both start at 0.
        EXPECT_EQ(w->p1, 2000);
        EXPECT_EQ(w->p2, 3200);
        // The view gets the workspace width less 40, so 3200 gives 3160, and half of the remaining
        // 40 is its x.
        EXPECT_EQ(w->dw_1->width(), 3160);
        EXPECT_EQ(w->dw_1->x(), 20);
        // The height ignores y: with allowance 200 and y 368 the view is 1800 high and ends at
        // 2168, which is 168 below the workspace.
        EXPECT_EQ(w->dw_1->height(), 2000 - c.allowance);
        EXPECT_EQ(w->dw_1->y(), c.y);
        EXPECT_EQ(w->cb_6->x(), 400); // the buttons keep their places
        EXPECT_EQ(w->cb_6->width(), 480);
        // Its bottom edge: H - y above the workspace bottom (below where negative).
        EXPECT_EQ(2000 - (w->dw_1->y() + w->dw_1->height()), c.allowance - c.y);
        pf::close(w);
        pump();
    }
}

// x is half of p2 less the reported width, cut towards zero: 3159 leaves 41 and gives 20, 3161
// leaves 39 and gives 19, and 3241 leaves -41 and gives -20, not -21.
TEST_F(RefitTest, CentresOnTheWidthTheViewReports)
{
    struct Case {
        const char* name;
        int delta;
        std::optional<int> fixed;
        int expectedX;
    };
    // Workspace 3200 wide: the view is given 3160.
    const std::vector<Case> cases = {
        {"holds the width", 0, std::nullopt, 20},   {"p2 - 41", -1, std::nullopt, 20},
        {"p2 - 39", +1, std::nullopt, 19},          {"p2", 40, std::nullopt, 0},
        {"p2 + 41", 81, std::nullopt, -20},         {"p2 + 40", 80, std::nullopt, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<LayoutProbe> w = new LayoutProbe();
        pf::openWindow(w, nullptr);
        setWorkspace(w, 700, 500);
        auto* view = new StubbornView(w, c.delta, c.fixed);
        frame::refitView(w, view, 400, w->p1, w->p2);
        EXPECT_EQ(view->x(), c.expectedX);
        EXPECT_EQ(view->height(), 1600);
        pf::close(w);
        pump();
    }
}

TEST_F(RefitTest, TinyWorkspaceGivesNegativeSizesUnclamped)
{
    QPointer<LayoutProbe> w = new LayoutProbe();
    pf::openWindow(w, nullptr);
    setWorkspace(w, 7, 25); // 32 x 100 units
    frame::refitView(w, w->dw_1, 400, w->p1, w->p2);
    // 32 - 40 is -8, which in turn gives x = (32 + 8) / 2 = 20, and the height is 100 - 400 =
    // -300.
    EXPECT_EQ(w->dw_1->width(), -8);
    EXPECT_EQ(w->dw_1->x(), 20);
    EXPECT_EQ(w->dw_1->height(), -300);

    auto* zero = new StubbornView(w, 0, 0); // a view that shows a negative width as 0
    frame::refitView(w, zero, 400, w->p1, w->p2);
    // The reported 0 is used, not the -8 that was set: (32 - 0) / 2 = 16.
    EXPECT_EQ(zero->x(), 16);
}
