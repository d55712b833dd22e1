#pragma once
// Where bands and rows go: on the editing view (header on top, footer at the
// bottom, the detail rows scrolling between them) and on printed pages. Only
// the rows that fall into the visible area are placed, so the cost does not
// grow with the number of rows.
#include "platform/report/layout/layout.h"
#include <QRect>
#include <vector>

class QPrinter;

namespace pf::report {

// One band instance to draw: its origin and size in layout units of the target
// area; row is the 1-based data row of a detail band, 0 for the others.
struct PlacedBand {
    Band band = Band::Detail;
    long row = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// How detail rows repeat: `across` rows side by side (labels), each in a cell
// of strideX x strideY units.
struct RowFlow {
    int across = 1;
    int strideX = 0;
    int strideY = 0;
    int cellWidth = 0;   // drawn width of one row (one label)
    int cellHeight = 0;

    long strips(long rows) const { return rows <= 0 ? 0 : (rows + across - 1) / across; }
    int cellX(long row) const { return int((row - 1) % across) * strideX; }
    long stripOf(long row) const { return (row - 1) / across; }
};

RowFlow rowFlow(const Layout& layout);
// The width of the report's content: the right edge of its widest object or label row.
int contentWidth(const Layout& layout);

// The editing view, `viewWidth` x `viewHeight` units scrolled by (scrollX, scrollY).
struct ScreenPlacement {
    std::vector<PlacedBand> bands;   // fixed header/footer and the visible rows
    QRect detailClip;                // the area between header and footer
};
ScreenPlacement placeScreen(const Layout& layout, long rows, int scrollX, int scrollY,
                            int viewWidth, int viewHeight);
// Height of the scrolling part (detail rows and summary) in units.
qint64 scrollingHeight(const Layout& layout, long rows);

// A printed page, in layout units of the paper (0, 0 = the paper's corner).
struct PageSetup {
    int paperWidth = 0, paperHeight = 0;           // x and y units
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int bodyTop() const { return marginTop; }
    int bodyBottom() const { return paperHeight - marginBottom; }
};
PageSetup pageSetup(const Layout& layout, const QPrinter& printer);
// Apply the layout's paper size and orientation to a printer for one job.
void applyPaper(const Layout& layout, QPrinter& printer);

int pageCount(const Layout& layout, long rows, const PageSetup& page);
std::vector<PlacedBand> placePage(const Layout& layout, long rows, const PageSetup& page, int pageNo);
// The first row printed on a page (0 when the page has none).
long firstRowOfPage(const Layout& layout, long rows, const PageSetup& page, int pageNo);

} // namespace pf::report
