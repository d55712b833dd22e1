// The view widget: what lies under the pointer, clicks, drags and double-clicks.
#include "platform/report/view/view_widget.h"

#include "platform/core/units.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/view/cell_editor.h"
#include "platform/report/view/object_drag.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_internal.h"
#include "platform/runtime/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace pf::report {

using namespace view_detail;

ViewWidget::PointInfo ViewWidget::infoAt(const QPoint& pos) const
{
    PointInfo info;
    // Set first so that the early returns below, with no layout or off the paper, still carry a
    // name.
    info.name = bandName(Band::Detail);
    const Layout* l = layout();
    if (!l) return info;
    std::vector<PlacedBand> bands;
    double ux, uy;
    int top, bottom; // the header's lower and the footer's upper edge, in the same units
    if (l->print.preview) {
        QPointF paper;
        const int page = previewPageAt(pos, &paper);
        // The pointer is beside the pages or in the gap between two of them.
        if (page == 0) return info;
        const DataStore* s = store();
        const PageSetup setup = pageSetup(*l, pf::printer());
        bands = placePage(*l, s ? s->rowCount() : 0, setup, page);
        ux = paper.x();
        uy = paper.y();
        // Preview positions are measured on the paper, so the header and footer edges are counted
        // from the page body, not from the viewport.
        top = setup.bodyTop() + std::max<int>(0, l->height(Band::Header));
        bottom = setup.bodyBottom() - std::max<int>(0, l->height(Band::Footer));
    } else {
        bands = screenBands();
        // Only scaled, with no scroll offset added: screenBands has already placed the bands for
        // the current scroll position.
        ux = pos.x() / kScreen.sx;
        uy = pos.y() / kScreen.sy;
        top = std::max<int>(0, l->height(Band::Header));
        bottom = viewHeightUnits() - std::max<int>(0, l->height(Band::Footer));
    }
    const Hit hit = hitTest(*l, bands, ux, uy, kLineTolerance);
    if (hit.band) {
        info.row = hit.band->row;
        info.name = bandName(hit.band->band);
    } else {
        // On empty area the height alone decides. With top 100 and bottom 900, y 99 is the header,
        // 100 up to just below 900 the detail band, and 900 the footer.
        info.name = bandName(uy < top ? Band::Header : uy >= bottom ? Band::Footer : Band::Detail);
    }
    if (hit.objectIndex >= 0) {
        info.objectIndex = hit.objectIndex;
        const QString& name = l->objects[size_t(hit.objectIndex)].name;
        // An object without a name keeps the band's name, though its index is still reported.
        if (!name.isEmpty()) info.name = name;
    }
    return info;
}

namespace {

// Near the resize grip: the lower right corner of a box, or a line's second end.
bool nearGrip(const LayoutObject& o, const QRect& box, const QPoint& pos, const QPoint& lineEnd)
{
    const QPoint corner = o.isLine() ? lineEnd : box.bottomRight();
    // The grip is a square around the corner, edges included: for a corner at (100, 40) it runs
    // from 94 to 106 across and 34 to 46 down.
    return std::abs(pos.x() - corner.x()) <= kCornerGrip && std::abs(pos.y() - corner.y()) <= kCornerGrip;
}

} // namespace

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    // Any button ends a drag left over from before; only the left one goes on to act as a click.
    m_drag.reset();
    if (!m_pressed) return;
    clickAt(m_pressPos);
}

void ViewWidget::clickAt(const QPoint& pos)
{
    Layout* l = layout();
    DataStore* s = store();
    if (!l || l->print.preview) return;
    const PointInfo info = infoAt(pos);
    // A click inside the cell being edited leaves its edit open; a click elsewhere must first
    // store the value.
    if (isEditing() && (info.row != m_editor->row() || info.objectIndex != m_editor->objectIndex())) {
        if (!m_editor->commit()) return; // the value does not fit: stay in the cell
        m_editor->cancel();
    }
    // Done after the commit, so a refused value also keeps the current row. Row 0, as on a header,
    // does not change it.
    if (s && info.row > 0 && info.row != s->currentRow()) s->setCurrentRow(info.row);

    // Objects that may move or resize follow the mouse, except in a grid's data cells.
    const bool gridCell = l->style == PresentationStyle::Grid && info.row > 0;
    if (info.objectIndex >= 0 && !gridCell) {
        const LayoutObject& o = l->objects[size_t(info.objectIndex)];
        QPoint lineEnd;
        // Finds where this row's copy of the band is on screen, to get the line's second end in
        // pixels for the grip test.
        for (const PlacedBand& band : screenBands())
            if (band.band == o.band && band.row == info.row)
                lineEnd = kScreen.map(band.x + o.x2, band.y + o.y2).toPoint();
        ObjectDrag::Mode mode;
        if (ObjectDrag::modeFor(o, nearGrip(o, objectRect(o.name, info.row), pos, lineEnd), &mode)) {
            // The press only prepares the drag and returns before the editor opens. If the mouse
            // hardly moves, mouseReleaseEvent opens the edit instead.
            m_drag = std::make_unique<ObjectDrag>(*l, info.objectIndex, mode, pos);
            viewport()->update();
            return;
        }
    }
    if (info.objectIndex >= 0 && m_editor->isEditable(info.objectIndex) && !isEditing())
        m_editor->begin(info.row, info.objectIndex);
    viewport()->update();
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed && m_drag) {
        // Small movements must not shift the object during a plain click. With a start distance of
        // 10, moving 6 across and 3 down adds up to 9 and is ignored.
        if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
        m_drag->follow(pos);
        // The drag works on the layout itself, so the size of the content may have changed.
        updateScrollRanges();
        viewport()->update();
        return;
    }
    // A press that started no drag leaves the cursor as it was.
    if (m_pressed) return;
    // Show what a press would do.
    const Layout* l = layout();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (l && !l->print.preview) {
        const PointInfo info = infoAt(pos);
        const bool gridCell = l->style == PresentationStyle::Grid && info.row > 0;
        if (info.objectIndex >= 0 && !gridCell) {
            const LayoutObject& o = l->objects[size_t(info.objectIndex)];
            const QRect box = objectRect(o.name, info.row);
            // Lines are excluded before nearGrip runs, so the empty line end is not used.
            if (o.resizable && !o.isLine() && nearGrip(o, box, pos, {})) shape = Qt::SizeFDiagCursor;
            else if (o.moveable) shape = Qt::SizeAllCursor;
        }
    }
    viewport()->setCursor(shape);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Measured from press to release. After a longer drag this is skipped, and the object stays
    // where the last move put it.
    if (m_pressed && m_drag && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        // A click without a drag on a movable column still edits it.
        const int index = m_drag->objectIndex();
        m_drag.reset();
        const PointInfo info = infoAt(pos);
        // The edit opens only if the button is released over the object it was pressed on.
        if (info.objectIndex == index && m_editor->isEditable(index) && !isEditing())
            m_editor->begin(info.row, index);
    }
    m_drag.reset();
    m_pressed = false;
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Forgetting the press and its drag first keeps the release that ends the double-click from
    // opening an edit.
    m_pressed = false;
    m_drag.reset();
    if (!m_owner || !m_owner->doubleclicked) return;
    const QPoint pos = event->position().toPoint();
    const PointInfo info = infoAt(pos);
    QPointer<ViewWidget> self(this);
    runEvent([&] {
        // The position is relative to the viewport's corner and does not include the scroll
        // offset.
        return m_owner->doubleclicked(units::fromPixelsX(pos.x()), units::fromPixelsY(pos.y()),
                                      info.row, info.name);
    });
    Q_UNUSED(self);
}

} // namespace pf::report
