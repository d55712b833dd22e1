// Dragging and resizing with the mouse: moveable/resizable objects follow and
// the saved layout holds the result; locked ones and a grid's data cells do not.
#include "view_fixture.h"

#include "platform/core/units.h"
#include "platform/report/layout/layout_file.h"

namespace viewtest {
namespace {

class MouseAdjust : public ViewTest {
protected:
    // Saves the view's layout, loads the file again and returns a copy of the named object, so the
    // tests see what was stored and not just what is on screen. It returns a copy because the
    // loaded layout ends with this call. A failed load or an unknown name gives a default object
    // instead of a null pointer.
    pf::report::LayoutObject saved(const QString& name)
    {
        const QString file = path("saved.psr");
        EXPECT_EQ(view->saveAs(file, pf::SaveAsType::PSReport, true), 1) << view->lastError().toStdString();
        QString error;
        const auto layout = pf::report::loadLayoutFile(file, &error);
        EXPECT_TRUE(layout.has_value()) << error.toStdString();
        const auto* object = layout ? layout->findObject(name) : nullptr;
        return object ? *object : pf::report::LayoutObject{};
    }
};

TEST_F(MouseAdjust, MoveableObjectMovesAndIsSaved)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    const QPoint from = centreOf("t_title");
    drag(from, from + QPoint(70, 40));
    const auto object = saved("t_title");
    // The drag is in pixels and the layout in its own units, so the expected move is converted
    // separately for each axis. The unchanged width shows that a drag from the centre moves and
    // does not resize.
    EXPECT_EQ(object.x, 50 + pf::units::fromPixelsX(70));
    EXPECT_EQ(object.y, 20 + pf::units::fromPixelsY(40));
    EXPECT_EQ(object.width, 900);
}

TEST_F(MouseAdjust, ResizableObjectResizesFromItsCorner)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    // Row 1 is the label whose copy of the title is grabbed. Pulling its bottom right corner must
    // leave x alone and change only the size.
    const QPoint corner = widget()->objectRect("t_title", 1).bottomRight();
    drag(corner, corner + QPoint(35, 20));
    const auto object = saved("t_title");
    EXPECT_EQ(object.x, 50);
    EXPECT_EQ(object.width, 900 + pf::units::fromPixelsX(35));
    EXPECT_EQ(object.height, 100 + pf::units::fromPixelsY(20));
}

TEST_F(MouseAdjust, LockedObjectStaysPut)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    ASSERT_EQ(view->modify("t_title.Moveable= 0"), "");
    // Both properties are switched off because the two drags below test them apart: the centre
    // would move the object, the corner would resize it.
    ASSERT_EQ(view->modify("t_title.Resizable=0"), "");
    const QPoint from = centreOf("t_title");
    drag(from, from + QPoint(70, 40));
    const QPoint corner = widget()->objectRect("t_title", 1).bottomRight();
    drag(corner, corner + QPoint(35, 20));
    const auto object = saved("t_title");
    EXPECT_EQ(object.x, 50);
    EXPECT_EQ(object.y, 20);
    EXPECT_EQ(object.width, 900);
    EXPECT_EQ(object.height, 100);
    // Unlocked again, it follows the mouse.
    ASSERT_EQ(view->modify("t_title.Moveable= 1"), "");
    drag(centreOf("t_title"), centreOf("t_title") + QPoint(70, 0));
    EXPECT_EQ(saved("t_title").x, 50 + pf::units::fromPixelsX(70));
}

TEST_F(MouseAdjust, LineMovesWithBothEnds)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    ASSERT_EQ(view->modify("l_1.Moveable= 1"), "");
    const QRect r = widget()->objectRect("l_1", 1);
    drag(QPoint(r.center().x(), r.center().y()), QPoint(r.center().x(), r.center().y() + 10));
    const auto object = saved("l_1");
    // A line is stored as two end points. Both must shift by the same amount, or a level line
    // would come out slanted.
    EXPECT_EQ(object.y1, 300 + pf::units::fromPixelsY(10));
    EXPECT_EQ(object.y2, 300 + pf::units::fromPixelsY(10));
    EXPECT_EQ(object.x1, 20);
}

TEST_F(MouseAdjust, GridDataCellsDoNotMoveButItsHeaderDoes)
{
    load("grid.psr", "1\t苹果汁\t1L\n2\t橙汁\t2L");
    const QPoint cell = centreOf("id", 1);
    drag(cell, cell + QPoint(60, 0));
    EXPECT_EQ(saved("id").x, 10);
    const QPoint header = centreOf("id_t");
    drag(header, header + QPoint(60, 0));
    EXPECT_EQ(saved("id_t").x, 10 + pf::units::fromPixelsX(60));
}

TEST_F(MouseAdjust, WideningAGridHeaderWidensItsColumnAndMovesTheOthersAlong)
{
    load("grid.psr", "1\t苹果汁\t1L\n2\t橙汁\t2L");
    // Row 0 asks for the header's rectangle, which belongs to no data row.
    const QPoint corner = widget()->objectRect("id_t", 0).bottomRight();
    drag(corner, corner + QPoint(40, 0));
    // The growth is read from the saved header instead of being worked out from the 40 pixels; the
    // checks below need only that the column and those after it follow by the same amount.
    const int grown = saved("id_t").width - 300;
    ASSERT_GT(grown, 0);
    EXPECT_EQ(saved("id").width, 300 + grown);
    EXPECT_EQ(saved("id").x, 10);
    // Before the drag s1 starts at 10 + 300 = 310 and s2 at 310 + 800 = 1110; header and data cell
    // must shift together.
    for (const char* name : {"s1_t", "s1"})
        EXPECT_EQ(saved(name).x, 310 + grown) << name;
    for (const char* name : {"s2_t", "s2"})
        EXPECT_EQ(saved(name).x, 1110 + grown) << name;
    EXPECT_EQ(saved("s1").width, 800);
    // The footer is no column of the grid.
    EXPECT_EQ(saved("c_page").x, 700);
}

TEST_F(MouseAdjust, NothingMovesInPreview)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    // The point is taken before preview is switched on, so the drag starts where the title could
    // be grabbed in the normal view.
    const QPoint from = centreOf("t_title");
    ASSERT_EQ(view->modify("datawindow.print.preview= yes"), "");
    drag(from, from + QPoint(70, 40));
    EXPECT_EQ(saved("t_title").x, 50);
}

} // namespace
} // namespace viewtest
