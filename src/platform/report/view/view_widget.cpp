/*
 * Scrolls and paints the view, either as rows moving between a fixed header and footer or as
 * preview pages stacked downwards. The layout and the rows are fetched from the owner at each use,
 * and either may be absent. The scroll bars hold pixels and are the shared state: painting and
 * object positions are worked out from their values, converted to layout units where needed. After
 * a change, refresh settles the open edit, renews the scroll ranges, moves the editor and requests
 * a paced repaint. paintEvent then draws in the current mode and tells the owner, which lets a
 * retrieve in steps read on.
 */
#include "platform/report/view/view_widget.h"

#include "platform/core/colour.h"
#include "platform/core/units.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/render/report_painter.h"
#include "platform/report/render/rulers.h"
#include "platform/report/view/cell_editor.h"
#include "platform/report/view/object_drag.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_internal.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/paint_pacing.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace pf::report {

using namespace view_detail;

// ----------------------------------------------------------------------------

ViewWidget::ViewWidget(ReportView* owner, QWidget* parent)
    : QAbstractScrollArea(parent), m_owner(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without tracking, moves arrive only while a button is down, and the cursor could not show
    // what a press would do.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself in each mode, so a background fill before it
    // would be wasted.
    viewport()->setAutoFillBackground(false);
    m_editor = std::make_unique<CellEditor>(this);
    m_pacer = std::make_unique<PacedRepaint>(viewport());
    // The scroll bars belong to the view: a wheel turned over them goes to `other` too.
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
}

// Defined here because the unique_ptr members need the complete types, whose headers this file
// includes, to delete them.
ViewWidget::~ViewWidget() = default;

Layout* ViewWidget::layout() const { return m_owner ? m_owner->layout() : nullptr; }
DataStore* ViewWidget::store() const { return m_owner ? m_owner->data() : nullptr; }

QString ViewWidget::layoutDir() const
{
    return m_owner ? QFileInfo(m_owner->dataObject()).absolutePath() : QString();
}

bool ViewWidget::previewMode() const
{
    const Layout* l = layout();
    return l && l->print.preview;
}

void ViewWidget::refresh()
{
    // The preview has no cells to edit, so an edit still open when it is switched on is dropped
    // without being stored.
    if (previewMode() && isEditing()) cancelEdit();
    if (isEditing()) {
        DataStore* s = store();
        // The edited row may be gone, for example row 8 when only 5 rows remain.
        if (!s || m_editor->row() > s->rowCount()) cancelEdit();
    }
    updateScrollRanges();
    // A scroll position means something different in each mode, so a switch starts at the top
    // left. Back in edit mode the current row is then brought into view; row 0 is ignored there.
    if (previewMode() != m_shownPreview) {
        m_shownPreview = previewMode();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        if (!m_shownPreview && store()) ensureRowVisible(store()->currentRow());
    }
    m_editor->reposition();
    // With redraw off only the repaint is left out; the ranges and the editor are still kept up to
    // date.
    if (m_redraw) m_pacer->request();
}

void ViewWidget::setRedraw(bool on)
{
    // Calls do not nest: one call with true ends any number of calls with false.
    if (on == m_redraw) return;
    m_redraw = on;
    if (on) refresh();
}

int ViewWidget::scrollXUnits() const { return units::fromPixelsX(horizontalScrollBar()->value()); }
int ViewWidget::scrollYUnits() const { return units::fromPixelsY(verticalScrollBar()->value()); }
int ViewWidget::viewWidthUnits() const { return units::fromPixelsX(viewport()->width()); }
int ViewWidget::viewHeightUnits() const { return units::fromPixelsY(viewport()->height()); }

void ViewWidget::updateScrollRanges()
{
    const Layout* l = layout();
    const DataStore* s = store();
    const long rows = s ? s->rowCount() : 0;
    const QSize view = viewport()->size();
    // With nothing to show, empty ranges also pull both scroll positions back to 0.
    if (!l) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    if (l->print.preview) {
        const PageSetup page = pageSetup(*l, pf::printer());
        const int pages = pageCount(*l, rows, page);
        const int ruler = l->print.previewRulers ? kRulerSize : 0;
        // One gap above the first page and one below each page. Three pages of 1000 pixels without
        // rulers take 12 + 3 * 1012 = 3048, so a view 800 high scrolls from 0 to 2248. The sum is
        // 64-bit because many pages could overflow an int.
        const qint64 height = ruler + kPageGap + qint64(pages) * (pxY(page.paperHeight) + kPageGap);
        const int width = ruler + 2 * kPageGap + pxX(page.paperWidth);
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX / 2)));
        horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
        verticalScrollBar()->setSingleStep(40);
    } else {
        const int header = std::max<int>(0, l->height(Band::Header));
        const int footer = std::max<int>(0, l->height(Band::Footer));
        // Only the space between header and footer scrolls. Content of 5000 pixels in an area of
        // 600 gives a range of 0 to 4400.
        const int area = std::max(0, view.height() - pxY(header) - pxY(footer));
        const qint64 content = qint64(std::ceil(scrollingHeight(*l, rows) * kScreen.sy));
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(content - area, 0, INT_MAX / 2)));
        verticalScrollBar()->setPageStep(std::max(1, area));
        // One step moves by one row stride, and by at least a pixel if the stride is 0.
        verticalScrollBar()->setSingleStep(std::max(1, pxY(rowFlow(*l).strideY)));
        horizontalScrollBar()->setRange(0, std::max(0, pxX(contentWidth(*l)) - view.width()));
        horizontalScrollBar()->setPageStep(std::max(1, view.width()));
        horizontalScrollBar()->setSingleStep(20);
    }
}

void ViewWidget::ensureRowVisible(long row)
{
    const Layout* l = layout();
    const DataStore* s = store();
    if (!l || !s || row < 1 || row > s->rowCount() || l->print.preview) return;
    // The scroll bar cuts values off at its maximum, so a row just added at the end could not be
    // reached with the old range.
    updateScrollRanges();
    const RowFlow flow = rowFlow(*l);
    // The position comes from the strip the row lies in, in units from the start of the scrolling
    // content, so rows sharing a strip share a top.
    const qint64 top = qint64(flow.stripOf(row)) * flow.strideY;
    const qint64 bottom = top + flow.cellHeight;
    const int area = viewHeightUnits() - std::max<int>(0, l->height(Band::Header))
                   - std::max<int>(0, l->height(Band::Footer));
    const qint64 scroll = scrollYUnits();
    // Scrolls no further than needed, and not at all for a row already in view. A row from 800 to
    // 880 in an area of 600 scrolls to 280 units. Rounding down for the top and up for the bottom
    // keeps a pixel of the row from being cut off.
    if (top < scroll) verticalScrollBar()->setValue(int(std::floor(top * kScreen.sy)));
    else if (bottom > scroll + area)
        verticalScrollBar()->setValue(int(std::ceil((bottom - area) * kScreen.sy)));
}

std::vector<PlacedBand> ViewWidget::screenBands() const
{
    const Layout* l = layout();
    if (!l) return {};
    const DataStore* s = store();
    // The same placement call that paintEditing makes, so clicks are tested against what is drawn.
    return placeScreen(*l, s ? s->rowCount() : 0, scrollXUnits(), scrollYUnits(), viewWidthUnits(),
                       viewHeightUnits()).bands;
}

QRect ViewWidget::objectRect(const QString& name, long row) const
{
    const Layout* l = layout();
    if (!l || l->print.preview) return {};
    const LayoutObject* o = l->findObject(name);
    if (!o) return {};
    for (const PlacedBand& band : screenBands()) {
        // Only detail bands repeat for each row; for an object in another band the row is ignored.
        if (band.band != o->band || (o->band == Band::Detail && band.row != row)) continue;
        // A line may run in either direction, so its box starts at the smaller ends. The added 1
        // keeps a flat line from having no height: from x 500 to 100 at one y, the box is 401 wide
        // and 1 high.
        const QRectF r = o->isLine()
            ? kScreen.mapRect(band.x + std::min(o->x1, o->x2), band.y + std::min(o->y1, o->y2),
                              std::abs(o->x2 - o->x1) + 1, std::abs(o->y2 - o->y1) + 1)
            : kScreen.mapRect(band.x + o->x, band.y + o->y, o->width, o->height);
        return r.toAlignedRect();
    }
    // The object's band, or this row's copy of it, is not on screen.
    return {};
}

// ----------------------------------------------------------------------------
// Painting

void ViewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const Layout* l = layout();
    // While redraw is off, an exposed view shows only the blank base colour, and the owner is not
    // told that rows were drawn.
    if (!l || !m_redraw) {
        painter.fillRect(viewport()->rect(), palette().base());
        return;
    }
    // Only drawn content counts: the first content after a blank is never held back.
    m_pacer->painted(event->region());
    if (l->print.preview) paintPreview(painter);
    else paintEditing(painter);
    // Called after the drawing, so a retrieve in steps goes on only once the rows read so far have
    // been painted.
    if (m_owner) m_owner->contentShown();
}

void ViewWidget::paintEditing(QPainter& painter)
{
    const Layout& l = *layout();
    const DataStore* s = store();
    painter.fillRect(viewport()->rect(), colourFromNumber(l.color));
    const ScreenPlacement placement = placeScreen(l, s ? s->rowCount() : 0, scrollXUnits(),
                                                  scrollYUnits(), viewWidthUnits(), viewHeightUnits());
    PaintOptions options;
    options.map = kScreen;
    options.screen = true;
    options.currentRow = s ? s->currentRow() : 0;
    options.layoutDir = layoutDir();
    // The placement is in units and the painter wants pixels, so the rectangle is mapped like
    // everything else.
    const QRect& c = placement.detailClip;
    ReportPainter(l, s, m_cache).paint(painter, placement.bands, options,
                                       kScreen.mapRect(c.x(), c.y(), c.width(), c.height()));
}

QPointF ViewWidget::previewPageOrigin(int page) const
{
    // The caller must have checked that there is a layout.
    const Layout& l = *layout();
    const PageSetup setup = pageSetup(l, pf::printer());
    const int ruler = l.print.previewRulers ? kRulerSize : 0;
    // Pages count from 1. With no ruler and pages 1000 pixels high, page 3 starts at 12 + 2 * 1012
    // = 2036, less the scroll position, so the result is negative for a page scrolled past the
    // top.
    return QPointF(ruler + kPageGap - horizontalScrollBar()->value(),
                   ruler + kPageGap + qint64(page - 1) * (pxY(setup.paperHeight) + kPageGap)
                       - verticalScrollBar()->value());
}

int ViewWidget::previewPageAt(const QPoint& pos, QPointF* paperUnits) const
{
    const Layout* l = layout();
    if (!l) return 0;
    const DataStore* s = store();
    const PageSetup setup = pageSetup(*l, pf::printer());
    const int pages = pageCount(*l, s ? s->rowCount() : 0, setup);
    const int pageHeight = pxY(setup.paperHeight);
    const QPointF first = previewPageOrigin(1);
    // Each page and the gap below it form one slot. With a slot of 1012 and the first page at 12,
    // y 1500 falls in page 2. Rounding down matters above the first page: y 5 gives page 0, where
    // cutting off the fraction would give page 1.
    const int page = int(std::floor((pos.y() - first.y()) / double(pageHeight + kPageGap))) + 1;
    if (page < 1 || page > pages) return 0;
    const QPointF origin = previewPageOrigin(page);
    const double ux = (pos.x() - origin.x()) / kScreen.sx, uy = (pos.y() - origin.y()) / kScreen.sy;
    // Rejects the gap below a page, which belongs to its slot, and the margins at the sides.
    if (ux < 0 || uy < 0 || ux > setup.paperWidth || uy > setup.paperHeight) return 0;
    if (paperUnits) *paperUnits = QPointF(ux, uy);
    return page;
}

void ViewWidget::paintPreview(QPainter& painter)
{
    const Layout& l = *layout();
    const DataStore* s = store();
    const long rows = s ? s->rowCount() : 0;
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const PageSetup setup = pageSetup(l, pf::printer());
    const int pages = pageCount(l, rows, setup);
    const int pageWidth = pxX(setup.paperWidth), pageHeight = pxY(setup.paperHeight);
    const QPointF first = previewPageOrigin(1);
    // Skips the pages scrolled away, starting at most one page early. Scrolled by 2500 with a slot
    // of 1012, it starts at page 2, though page 3 is the first one visible.
    const int from = std::max(1, int(std::floor(-first.y() / (pageHeight + kPageGap))));
    ReportPainter report(l, s, m_cache);
    PaintOptions options;
    options.screen = false; // the page as printed: no selection, no current row
    options.layoutDir = layoutDir();
    options.page.pageCount = pages;
    for (int page = from; page <= pages; ++page) {
        const QPointF origin = previewPageOrigin(page);
        // Pages run downwards, so none after this one can be visible either.
        if (origin.y() > viewport()->height()) break;
        const QRectF paper(origin, QSizeF(pageWidth, pageHeight));
        painter.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(paper, colourFromNumber(l.color));
        options.map = kScreen;
        // The offset puts the paper's corner at this page's origin, so the bands can be placed in
        // paper units whatever the page.
        options.map.offset = origin;
        options.page.page = page;
        // The clip must end with this page, or it would cut off the next page and its shadow.
        painter.save();
        painter.setClipRect(paper);
        report.paint(painter, placePage(l, rows, setup, page), options);
        painter.restore();
    }
    // Drawn last so that the rulers lie over pages scrolled beneath them.
    if (l.print.previewRulers)
        paintRulers(painter, viewport()->rect(), first, 96.0, 96.0);
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size, and the editor's place on the scroll position they
    // may change.
    updateScrollRanges();
    m_editor->reposition();
}

void ViewWidget::scrollContentsBy(int, int)
{
    // The distances are ignored: the header and footer stay in place, so the viewport is painted
    // again instead of being shifted. The editor moves even while redraw is off.
    m_editor->reposition();
    if (m_redraw) m_pacer->request();
}

} // namespace pf::report
