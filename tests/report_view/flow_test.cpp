// Where rows go: labels N across with gaps, rows per page, the summary after
// the last row, and only the visible rows placed on screen.
#include "platform/report/render/flow.h"

#include <gtest/gtest.h>

namespace {

using namespace pf::report;

// Labels of 1000 by 400 with gaps of 50 across and 20 down, so neighbours start 1050 apart and
// strips 420 apart.
Layout labels(int across)
{
    Layout l;
    l.style = PresentationStyle::Label;
    l.label = {across, 1000, 400, 50, 20};
    l.height(Band::Detail) = 400;
    return l;
}

PageSetup page(int height)
{
    PageSetup p;
    p.paperWidth = 4000;
    p.paperHeight = height;
    p.marginLeft = 100;
    p.marginTop = 100;
    p.marginBottom = 100;
    return p;
}

TEST(Flow, LabelsGoAcrossThenDown)
{
    const Layout l = labels(3);
    const PageSetup p = page(100 + 3 * 420 + 100); // three strips of labels
    const auto bands = placePage(l, 7, p, 1);
    ASSERT_EQ(bands.size(), 7u);
    struct Case { long row; int x, y; };
    // Label 4 opens the second strip at y = 100 + 420 = 520, and label 7 the third at 100 + 2 *
    // 420 = 940.
    for (const Case& c : {Case{1, 100, 100}, Case{2, 1150, 100}, Case{3, 2200, 100}, Case{4, 100, 520}, Case{7, 100, 940}}) {
        const PlacedBand& b = bands[size_t(c.row - 1)];
        EXPECT_EQ(b.row, c.row);
        EXPECT_EQ(b.x, c.x) << c.row;
        EXPECT_EQ(b.y, c.y) << c.row;
        EXPECT_EQ(b.width, 1000);
    }
    EXPECT_EQ(pageCount(l, 9, p), 1);
    // Three strips of three hold nine labels, so the tenth starts page 2.
    EXPECT_EQ(pageCount(l, 10, p), 2);
    EXPECT_EQ(firstRowOfPage(l, 10, p, 2), 10);
    EXPECT_EQ(placePage(l, 10, p, 2).front().row, 10);
}

TEST(Flow, SummaryFollowsTheLastRowOrTakesAPage)
{
    Layout l;
    l.style = PresentationStyle::Tabular;
    l.height(Band::Detail) = 100;
    l.height(Band::Summary) = 150;
    const PageSetup p = page(100 + 500 + 100); // five rows a page
    EXPECT_EQ(pageCount(l, 3, p), 1);
    const auto bands = placePage(l, 3, p, 1);
    EXPECT_EQ(bands.back().band, Band::Summary);
    // Three rows end at 400, and the summary's 150 still fits above the bottom margin at 600.
    EXPECT_EQ(bands.back().y, 100 + 300);
    EXPECT_EQ(pageCount(l, 5, p), 2) << "no room after five rows";
    // Five rows fill the page down to 600, so the summary stands alone on page 2.
    EXPECT_EQ(placePage(l, 5, p, 2).size(), 1u);
    EXPECT_EQ(pageCount(l, 0, p), 1) << "an empty report still prints one page";
}

TEST(Flow, ScreenPlacesOnlyVisibleRows)
{
    Layout l;
    l.style = PresentationStyle::Grid;
    l.height(Band::Header) = 100;
    l.height(Band::Detail) = 80;
    for (long rows : {100L, 32767L}) {
        // Scrolling by 50 rows of 80 makes row 51 the first one shown. Below the header 800 units
        // remain, which is ten rows; the limit of 11 allows for one more at the edge, however many
        // rows the report has.
        const auto placed = placeScreen(l, rows, 0, 80 * 50, 3000, 100 + 800);
        long details = 0;
        for (const PlacedBand& b : placed.bands)
            if (b.band == Band::Detail) ++details;
        EXPECT_LE(details, 11) << rows;
        EXPECT_EQ(placed.bands.front().row, 51) << rows;
    }
    // Negative band heights are kept in the layout but take no room.
    l.height(Band::Detail) = -80;
    // Ten rows of negative height must place no run of bands; at most one band may remain.
    EXPECT_TRUE(placeScreen(l, 10, 0, 0, 3000, 900).bands.size() <= 1);
}

} // namespace
