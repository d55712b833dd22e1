/*
 * Computes where each band and detail row lands, in layout units, for the scrolled view and for
 * printed pages. rowFlow() reduces the layout to a repeating cell, and the other calculations
 * build on that cell, so screen and paper share the same row geometry. Rows are grouped into
 * strips, one strip being the rows that stand side by side. For printing, pageSetup() supplies the
 * paper and margins that pageCount(), firstRowOfPage() and placePage() all take; they must get the
 * same setup and row count to agree with each other.
 */
#include "platform/report/render/flow.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace pf::report {

namespace {

constexpr double kUnitsPerInchX = 3072.0 / 7.0; // 438.857
constexpr double kUnitsPerInchY = 384.0;

int rightEdge(const LayoutObject& o)
{
    if (o.isLine()) return std::max<int>(o.x1, o.x2);
    return o.x + std::max<int>(0, o.width);
}

int objectsWidth(const Layout& layout, bool detailOnly)
{
    int width = 0;
    for (const LayoutObject& o : layout.objects)
        if (!detailOnly || o.band == Band::Detail) width = std::max(width, rightEdge(o));
    return width;
}

// A negative height counts as zero, so it cannot pull other bands upward.
int bandHeight(const Layout& layout, Band band) { return std::max<int>(0, layout.height(band)); }

// Custom stands for a code not listed here; callers then leave the printer's own paper size in
// place.
QPageSize::PageSizeId paperId(int code)
{
    switch (code) {
    case 1: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    case 8: return QPageSize::A3;
    case 9: return QPageSize::A4;
    case 11: return QPageSize::A5;
    case 13: return QPageSize::B5;
    default: return QPageSize::Custom;
    }
}

// Strips of rows that fit on one page body.
long stripsPerPage(const Layout& layout, const RowFlow& flow, const PageSetup& page)
{
    const int body = page.bodyBottom() - page.bodyTop() - bandHeight(layout, Band::Header)
                   - bandHeight(layout, Band::Footer);
    // Zero tells callers that there are no detail strips to place.
    if (flow.strideY <= 0) return 0;
    // At least one strip goes on a page, even one taller than the body, so paging always moves
    // forward. A body of 4000 units with a stride of 300 holds 13.
    return std::max<long>(1, body / flow.strideY);
}

} // namespace

RowFlow rowFlow(const Layout& layout)
{
    RowFlow flow;
    const int detail = bandHeight(layout, Band::Detail);
    if (layout.style == PresentationStyle::Label) {
        // The lower bound matters because RowFlow divides by across.
        flow.across = std::clamp(layout.label.across, 1, 100);
        flow.cellWidth = layout.label.width > 0 ? layout.label.width : objectsWidth(layout, true);
        // The detail band's height wins; the label's own height is used only when the band has
        // none.
        flow.cellHeight = detail > 0 ? detail : std::max(0, layout.label.height);
        flow.strideX = flow.cellWidth + std::max(0, layout.label.gapX);
        // With no cell height the stride stays 0 even if a gap is set, which keeps the "no rows"
        // meaning that callers test. With height 500 and gap 20, strips start 520 apart.
        flow.strideY = flow.cellHeight > 0 ? flow.cellHeight + std::max(0, layout.label.gapY) : 0;
    } else {
        flow.cellWidth = objectsWidth(layout, false);
        flow.cellHeight = detail;
        flow.strideX = flow.cellWidth;
        flow.strideY = detail;
    }
    return flow;
}

int contentWidth(const Layout& layout)
{
    const RowFlow flow = rowFlow(layout);
    int width = objectsWidth(layout, false);
    // The gap after the last label in a strip is included in this width.
    if (layout.style == PresentationStyle::Label) width = std::max(width, flow.across * flow.strideX);
    return width;
}

qint64 scrollingHeight(const Layout& layout, long rows)
{
    const RowFlow flow = rowFlow(layout);
    // Widened before multiplying: 10 million strips of 300 units would overflow an int.
    return qint64(flow.strips(rows)) * flow.strideY + bandHeight(layout, Band::Summary);
}

ScreenPlacement placeScreen(const Layout& layout, long rows, int scrollX, int scrollY,
                            int viewWidth, int viewHeight)
{
    ScreenPlacement out;
    const RowFlow flow = rowFlow(layout);
    const int header = bandHeight(layout, Band::Header);
    const int footer = bandHeight(layout, Band::Footer);
    // Bands start at -scrollX, so adding scrollX makes them reach at least the right edge of the
    // view.
    const int width = std::max(contentWidth(layout), viewWidth + scrollX);
    const int detailTop = header;
    // In a view too low for both bands, the footer starts directly below the header instead of
    // covering it.
    const int detailBottom = std::max(detailTop, viewHeight - footer);
    out.detailClip = QRect(0, detailTop, viewWidth, detailBottom - detailTop);

    if (flow.strideY > 0 && rows > 0) {
        const long strips = flow.strips(rows);
        const long first = std::clamp<long>(scrollY / flow.strideY, 0, strips);
        // With scrollY 650, stride 100 and an area 400 high, first is 6 and last is 11, so strips
        // 6 to 10 are placed. The strip at either end may stick out of the area, which is what
        // detailClip is for.
        const long last = std::min<long>(strips, (qint64(scrollY) + (detailBottom - detailTop)) / flow.strideY + 1);
        for (long s = first; s < last; ++s) {
            const int y = int(detailTop + qint64(s) * flow.strideY - scrollY);
            for (int a = 0; a < flow.across; ++a) {
                // Rows are numbered from 1: with 3 across, strip 2 and column 1 hold row 8.
                const long row = s * flow.across + a + 1;
                // The last strip may be only partly filled.
                if (row > rows) break;
                out.bands.push_back({Band::Detail, row, flow.cellX(row) - scrollX, y,
                                     flow.across > 1 ? flow.cellWidth : width, flow.cellHeight});
            }
        }
    }
    // The summary scrolls along directly after the last strip, and is placed only when part of it
    // shows.
    const qint64 summaryY = detailTop + qint64(flow.strips(rows)) * flow.strideY - scrollY;
    const int summary = bandHeight(layout, Band::Summary);
    if (summary > 0 && summaryY < detailBottom && summaryY + summary > detailTop)
        out.bands.push_back({Band::Summary, 0, -scrollX, int(summaryY), width, summary});
    // Header and footer follow sideways scrolling but not vertical scrolling.
    if (header > 0) out.bands.push_back({Band::Header, 0, -scrollX, 0, width, header});
    if (footer > 0) out.bands.push_back({Band::Footer, 0, -scrollX, detailBottom, width, footer});
    return out;
}

PageSetup pageSetup(const Layout& layout, const QPrinter& printer)
{
    PageSetup page;
    // This is a copy, so working out a page does not change the printer; applyPaper() makes the
    // same choices on the printer itself. The two must stay in step, or bands are placed for a
    // different sheet than the one printed.
    QPageLayout pl = printer.pageLayout();
    const QPageSize::PageSizeId id = paperId(layout.print.paperSize);
    if (id != QPageSize::Custom) pl.setPageSize(QPageSize(id));
    if (layout.print.orientation == 1) pl.setOrientation(QPageLayout::Landscape);
    else if (layout.print.orientation == 2) pl.setOrientation(QPageLayout::Portrait);
    // The full rectangle already reflects the orientation. Portrait Letter, 8.5 by 11 inches,
    // becomes 3730 by 4224 units.
    const QRectF paper = pl.fullRect(QPageLayout::Inch);
    page.paperWidth = int(std::lround(paper.width() * kUnitsPerInchX));
    page.paperHeight = int(std::lround(paper.height() * kUnitsPerInchY));
    page.marginLeft = std::max(0, layout.print.marginLeft);
    page.marginTop = std::max(0, layout.print.marginTop);
    page.marginRight = std::max(0, layout.print.marginRight);
    page.marginBottom = std::max(0, layout.print.marginBottom);
    return page;
}

void applyPaper(const Layout& layout, QPrinter& printer)
{
    const QPageSize::PageSizeId id = paperId(layout.print.paperSize);
    if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
    if (layout.print.orientation == 1) printer.setPageOrientation(QPageLayout::Landscape);
    else if (layout.print.orientation == 2) printer.setPageOrientation(QPageLayout::Portrait);
}

int pageCount(const Layout& layout, long rows, const PageSetup& page)
{
    const RowFlow flow = rowFlow(layout);
    const long perPage = stripsPerPage(layout, flow, page);
    const long strips = flow.strips(rows);
    // A report without rows still has one page, which carries its header, summary and footer.
    if (perPage <= 0 || strips == 0) return 1;
    // Rounds up: 30 strips at 13 per page need 3 pages, with 4 strips left for the last.
    long pages = (strips + perPage - 1) / perPage;
    // The summary follows the last row; it takes a page of its own when it does not fit.
    const long usedOnLast = strips - (pages - 1) * perPage;
    const int summary = bandHeight(layout, Band::Summary);
    const int bodyTop = page.bodyTop() + bandHeight(layout, Band::Header);
    const int bodyBottom = page.bodyBottom() - bandHeight(layout, Band::Footer);
    if (summary > 0 && bodyTop + usedOnLast * flow.strideY + summary > bodyBottom) ++pages;
    return int(std::min<long>(pages, 1000000));
}

// Pages count from 1. With 8 strips per page and 3 across, page 2 starts at row 25; a page holding
// only the summary gives 0.
long firstRowOfPage(const Layout& layout, long rows, const PageSetup& page, int pageNo)
{
    const RowFlow flow = rowFlow(layout);
    const long perPage = stripsPerPage(layout, flow, page);
    const long row = qint64(pageNo - 1) * perPage * flow.across + 1;
    return perPage > 0 && row <= rows ? row : 0;
}

std::vector<PlacedBand> placePage(const Layout& layout, long rows, const PageSetup& page, int pageNo)
{
    std::vector<PlacedBand> out;
    const RowFlow flow = rowFlow(layout);
    const int header = bandHeight(layout, Band::Header);
    const int footer = bandHeight(layout, Band::Footer);
    const int width = page.paperWidth - page.marginLeft - page.marginRight;
    const int left = page.marginLeft;
    const int bodyTop = page.bodyTop() + header;
    if (header > 0) out.push_back({Band::Header, 0, left, page.bodyTop(), width, header});

    const long perPage = stripsPerPage(layout, flow, page);
    const long strips = flow.strips(rows);
    long stripsHere = 0;
    if (perPage > 0) {
        const long firstStrip = qint64(pageNo - 1) * perPage;
        // stripsHere ends as the number of strips placed on this page, which fixes where the
        // summary goes.
        for (long s = firstStrip; s < std::min(strips, firstStrip + perPage); ++s, ++stripsHere) {
            const int y = int(bodyTop + (s - firstStrip) * flow.strideY);
            for (int a = 0; a < flow.across; ++a) {
                const long row = s * flow.across + a + 1;
                if (row > rows) break;
                out.push_back({Band::Detail, row, left + flow.cellX(row), y,
                               flow.across > 1 ? flow.cellWidth : width, flow.cellHeight});
            }
        }
    }
    const int summary = bandHeight(layout, Band::Summary);
    // Asking pageCount() again puts the summary on exactly the page that was counted for it.
    const int last = pageCount(layout, rows, page);
    if (summary > 0 && pageNo == last) {
        const long firstStrip = perPage > 0 ? qint64(pageNo - 1) * perPage : 0;
        // A page that starts past the last strip holds only the summary, at the top of the body.
        const int y = firstStrip >= strips ? bodyTop : int(bodyTop + stripsHere * flow.strideY);
        out.push_back({Band::Summary, 0, left, y, width, summary});
    }
    // The footer sits at the bottom margin, however few rows the page has.
    if (footer > 0) out.push_back({Band::Footer, 0, left, page.bodyBottom() - footer, width, footer});
    return out;
}

} // namespace pf::report
