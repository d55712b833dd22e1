// The import grid scrolls up and down by its bar and has no bar across; the
// catalogue grid has both.
#include "import_fixture.h"

#include "platform/report/view/view_widget.h"

#include <QScrollBar>

namespace test {
namespace {

using ImportGridScroll = ImportTest;

TEST_F(ImportGridScroll, TheImportGridHasAVerticalScrollBarOnly)
{
    // Rows and columns enough to overflow a small window either way.
    for (int i = 0; i < 4; ++i)
        importThrough(demoFile("txt"));
    ASSERT_GE(grid().rowCount(), 20);
    struct Grid {
        const char* what;
        pf::Window* window;
        pf::ReportView* view;
        bool across;
    };
    const Grid grids[] = {
        {"the import grid", w_intput.data(), w_intput->idw_dw, false},
        {"the catalogue grid", main01.data(), main01->dw_1, true},
    };
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.what);
        g.window->qwidget()->showNormal();
        g.window->qwidget()->resize(420, 360);
        pump();
        pf::report::ViewWidget* view = g.view->viewWidget();
        // Wider and taller than the window.
        ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
        ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(view->horizontalScrollBar()->isVisible(), g.across);
    }
}

} // namespace
} // namespace test
