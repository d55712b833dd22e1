// Double-click naming: the object under the pointer, topmost first, lines by
// their distance, and the band's name on empty band area (never empty).
#include "view_fixture.h"

#include "platform/core/units.h"

namespace viewtest {
namespace {

class Naming : public ViewTest {
protected:
    struct Click { QString name; long row = -1; int x = 0, y = 0; };

    Click doubleClickAt(QPoint at)
    {
        Click seen;
        view->doubleclicked = [&](int x, int y, long row, const QString& dwo) {
            seen = {dwo, row, x, y};
            return 0L;
        };
        doubleClick(at);
        return seen;
    }
};

TEST_F(Naming, LabelObjectsAndEmptyArea)
{
    load("label.psr", "1\t苹果汁\t690123456789\n2\t橙汁\t12345");
    const QRect line = widget()->objectRect("l_1", 1);
    struct Case { const char* what; QPoint at; const char* name; };
    const Case cases[] = {
        {"text", centreOf("t_title"), "t_title"},
        {"column", centreOf("s1"), "s1"},
        {"picture", centreOf("p_1"), "p_1"},
        // Two pixels off a line still names it.
        {"near a line", QPoint(line.center().x(), line.center().y() + 2), "l_1"},
        {"empty detail area", QPoint(pf::units::toPixelsX(1500), pf::units::toPixelsY(900)), "detail"},
    };
    for (const Case& c : cases) {
        const Click seen = doubleClickAt(c.at);
        EXPECT_EQ(seen.name, QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(seen.row, 1) << c.what;
    }
    const QPoint at = centreOf("t_title");
    const Click seen = doubleClickAt(at);
    EXPECT_EQ(seen.x, pf::units::fromPixelsX(at.x()));
    EXPECT_EQ(seen.y, pf::units::fromPixelsY(at.y()));
}

TEST_F(Naming, SameObjectInAnotherRowAndTheGridsBands)
{
    load("grid.psr", "1\t苹果汁\t1L\n2\t橙汁\t2L\n3\t可乐\t3L");
    Click seen = doubleClickAt(centreOf("s1", 2));
    EXPECT_EQ(seen.name, "s1");
    EXPECT_EQ(seen.row, 2);

    seen = doubleClickAt(centreOf("id_t"));
    EXPECT_EQ(seen.name, "id_t");
    EXPECT_EQ(seen.row, 0);

    // Right of the last header text, below the last row, right of the footer text.
    const int right = pf::units::toPixelsX(1700);
    EXPECT_EQ(doubleClickAt(QPoint(right, 10)).name, "header");
    EXPECT_EQ(doubleClickAt(QPoint(100, 400)).name, "detail");
    EXPECT_EQ(doubleClickAt(QPoint(right, viewport()->height() - 5)).name, "footer");
}

TEST_F(Naming, TopmostObjectWinsAndHiddenOnesAreSkipped)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    // p_1 lies over nothing; put t_title under it: the later object (p_1) is on top.
    ASSERT_EQ(view->modify("t_title.x=1000"), "");
    ASSERT_EQ(view->modify("t_title.y=20"), "");
    const QPoint at = centreOf("p_1");
    EXPECT_EQ(doubleClickAt(at).name, "p_1");
    ASSERT_EQ(view->modify("p_1.visible= 0"), "");
    EXPECT_EQ(doubleClickAt(at).name, "t_title");
}

TEST_F(Naming, InPreviewThePrintedPageIsHitTested)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    ASSERT_EQ(view->modify("datawindow.print.preview= yes"), "");
    // The first page sits 12 pixels in from the corner; the layout's margins are 110, 96.
    const auto onPage = [](int x, int y) {
        return QPoint(12 + pf::units::toPixelsX(110 + x), 12 + pf::units::toPixelsY(96 + y));
    };
    EXPECT_EQ(doubleClickAt(onPage(1100, 120)).name, "p_1");
    const Click title = doubleClickAt(onPage(400, 60));
    EXPECT_EQ(title.name, "t_title");
    EXPECT_EQ(title.row, 1);
    EXPECT_EQ(doubleClickAt(onPage(1500, 900)).name, "detail");
}

} // namespace
} // namespace viewtest
