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
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace pf::report {

namespace {

constexpr int kPageGap = 12;       // pixels around preview pages
constexpr int kCornerGrip = 6;     // pixels: the resize handle at an object's corner
constexpr double kLineTolerance = 18; // units: how near a line a click must be

const DeviceMap kScreen = DeviceMap::screen();

int pxX(qint64 u) { return int(std::ceil(u * kScreen.sx)); }
int pxY(qint64 u) { return int(std::ceil(u * kScreen.sy)); }

// Run one of the view's events as the runtime runs handlers; its result, or the
// default result when it raised an error.
template <class F>
long runEvent(const F& handler)
{
    long result = message().returnValue;
    dispatch([&] { result = handler(); });
    return result;
}

} // namespace

// ----------------------------------------------------------------------------

ViewWidget::ViewWidget(ReportView* owner, QWidget* parent)
    : QAbstractScrollArea(parent), m_owner(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_editor = std::make_unique<CellEditor>(this);
}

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
    if (previewMode() && isEditing()) cancelEdit();
    if (isEditing()) {
        DataStore* s = store();
        if (!s || m_editor->row() > s->rowCount()) cancelEdit();
    }
    updateScrollRanges();
    if (previewMode() != m_shownPreview) {
        m_shownPreview = previewMode();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        if (!m_shownPreview && store()) ensureRowVisible(store()->currentRow());
    }
    m_editor->reposition();
    if (m_redraw) viewport()->update();
}

void ViewWidget::setRedraw(bool on)
{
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
    if (!l) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    if (l->print.preview) {
        const PageSetup page = pageSetup(*l, pf::printer());
        const int pages = pageCount(*l, rows, page);
        const int ruler = l->print.previewRulers ? kRulerSize : 0;
        const qint64 height = ruler + kPageGap + qint64(pages) * (pxY(page.paperHeight) + kPageGap);
        const int width = ruler + 2 * kPageGap + pxX(page.paperWidth);
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX / 2)));
        horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
        verticalScrollBar()->setSingleStep(40);
    } else {
        const int header = std::max<int>(0, l->height(Band::Header));
        const int footer = std::max<int>(0, l->height(Band::Footer));
        const int area = std::max(0, view.height() - pxY(header) - pxY(footer));
        const qint64 content = qint64(std::ceil(scrollingHeight(*l, rows) * kScreen.sy));
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(content - area, 0, INT_MAX / 2)));
        verticalScrollBar()->setPageStep(std::max(1, area));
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
    updateScrollRanges();
    const RowFlow flow = rowFlow(*l);
    const qint64 top = qint64(flow.stripOf(row)) * flow.strideY;
    const qint64 bottom = top + flow.cellHeight;
    const int area = viewHeightUnits() - std::max<int>(0, l->height(Band::Header))
                   - std::max<int>(0, l->height(Band::Footer));
    const qint64 scroll = scrollYUnits();
    if (top < scroll) verticalScrollBar()->setValue(int(std::floor(top * kScreen.sy)));
    else if (bottom > scroll + area)
        verticalScrollBar()->setValue(int(std::ceil((bottom - area) * kScreen.sy)));
}

std::vector<PlacedBand> ViewWidget::screenBands() const
{
    const Layout* l = layout();
    if (!l) return {};
    const DataStore* s = store();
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
        if (band.band != o->band || (o->band == Band::Detail && band.row != row)) continue;
        const QRectF r = o->isLine()
            ? kScreen.mapRect(band.x + std::min(o->x1, o->x2), band.y + std::min(o->y1, o->y2),
                              std::abs(o->x2 - o->x1) + 1, std::abs(o->y2 - o->y1) + 1)
            : kScreen.mapRect(band.x + o->x, band.y + o->y, o->width, o->height);
        return r.toAlignedRect();
    }
    return {};
}

// ----------------------------------------------------------------------------
// Painting

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const Layout* l = layout();
    if (!l || !m_redraw) {
        painter.fillRect(viewport()->rect(), palette().base());
        return;
    }
    if (l->print.preview) paintPreview(painter);
    else paintEditing(painter);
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
    const QRect& c = placement.detailClip;
    ReportPainter(l, s, m_cache).paint(painter, placement.bands, options,
                                       kScreen.mapRect(c.x(), c.y(), c.width(), c.height()));
}

QPointF ViewWidget::previewPageOrigin(int page) const
{
    const Layout& l = *layout();
    const PageSetup setup = pageSetup(l, pf::printer());
    const int ruler = l.print.previewRulers ? kRulerSize : 0;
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
    const int page = int(std::floor((pos.y() - first.y()) / double(pageHeight + kPageGap))) + 1;
    if (page < 1 || page > pages) return 0;
    const QPointF origin = previewPageOrigin(page);
    const double ux = (pos.x() - origin.x()) / kScreen.sx, uy = (pos.y() - origin.y()) / kScreen.sy;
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
    const int from = std::max(1, int(std::floor(-first.y() / (pageHeight + kPageGap))));
    ReportPainter report(l, s, m_cache);
    PaintOptions options;
    options.screen = false; // the page as printed: no selection, no current row
    options.layoutDir = layoutDir();
    options.page.pageCount = pages;
    for (int page = from; page <= pages; ++page) {
        const QPointF origin = previewPageOrigin(page);
        if (origin.y() > viewport()->height()) break;
        const QRectF paper(origin, QSizeF(pageWidth, pageHeight));
        painter.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(paper, colourFromNumber(l.color));
        options.map = kScreen;
        options.map.offset = origin;
        options.page.page = page;
        painter.save();
        painter.setClipRect(paper);
        report.paint(painter, placePage(l, rows, setup, page), options);
        painter.restore();
    }
    if (l.print.previewRulers)
        paintRulers(painter, viewport()->rect(), first, 96.0, 96.0);
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    m_editor->reposition();
}

void ViewWidget::scrollContentsBy(int, int)
{
    m_editor->reposition();
    if (m_redraw) viewport()->update();
}

// ----------------------------------------------------------------------------
// Hit testing and the mouse

ViewWidget::PointInfo ViewWidget::infoAt(const QPoint& pos) const
{
    PointInfo info;
    info.name = bandName(Band::Detail);
    const Layout* l = layout();
    if (!l) return info;
    std::vector<PlacedBand> bands;
    double ux, uy;
    int top, bottom; // the header's lower and the footer's upper edge, in the same units
    if (l->print.preview) {
        QPointF paper;
        const int page = previewPageAt(pos, &paper);
        if (page == 0) return info;
        const DataStore* s = store();
        const PageSetup setup = pageSetup(*l, pf::printer());
        bands = placePage(*l, s ? s->rowCount() : 0, setup, page);
        ux = paper.x();
        uy = paper.y();
        top = setup.bodyTop() + std::max<int>(0, l->height(Band::Header));
        bottom = setup.bodyBottom() - std::max<int>(0, l->height(Band::Footer));
    } else {
        bands = screenBands();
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
        info.name = bandName(uy < top ? Band::Header : uy >= bottom ? Band::Footer : Band::Detail);
    }
    if (hit.objectIndex >= 0) {
        info.objectIndex = hit.objectIndex;
        const QString& name = l->objects[size_t(hit.objectIndex)].name;
        if (!name.isEmpty()) info.name = name;
    }
    return info;
}

namespace {

// Near the resize grip: the lower right corner of a box, or a line's second end.
bool nearGrip(const LayoutObject& o, const QRect& box, const QPoint& pos, const QPoint& lineEnd)
{
    const QPoint corner = o.isLine() ? lineEnd : box.bottomRight();
    return std::abs(pos.x() - corner.x()) <= kCornerGrip && std::abs(pos.y() - corner.y()) <= kCornerGrip;
}

} // namespace

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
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
    if (isEditing() && (info.row != m_editor->row() || info.objectIndex != m_editor->objectIndex())) {
        if (!m_editor->commit()) return; // the value does not fit: stay in the cell
        m_editor->cancel();
    }
    if (s && info.row > 0 && info.row != s->currentRow()) s->setCurrentRow(info.row);

    // Objects that may move or resize follow the mouse, except in a grid's data cells.
    const bool gridCell = l->style == PresentationStyle::Grid && info.row > 0;
    if (info.objectIndex >= 0 && !gridCell) {
        const LayoutObject& o = l->objects[size_t(info.objectIndex)];
        QPoint lineEnd;
        for (const PlacedBand& band : screenBands())
            if (band.band == o.band && band.row == info.row)
                lineEnd = kScreen.map(band.x + o.x2, band.y + o.y2).toPoint();
        ObjectDrag::Mode mode;
        if (ObjectDrag::modeFor(o, nearGrip(o, objectRect(o.name, info.row), pos, lineEnd), &mode)) {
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
        if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) return;
        m_drag->follow(pos);
        updateScrollRanges();
        viewport()->update();
        return;
    }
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
            if (o.resizable && !o.isLine() && nearGrip(o, box, pos, {})) shape = Qt::SizeFDiagCursor;
            else if (o.moveable) shape = Qt::SizeAllCursor;
        }
    }
    viewport()->setCursor(shape);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed && m_drag && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        // A click without a drag on a movable column still edits it.
        const int index = m_drag->objectIndex();
        m_drag.reset();
        const PointInfo info = infoAt(pos);
        if (info.objectIndex == index && m_editor->isEditable(index) && !isEditing())
            m_editor->begin(info.row, index);
    }
    m_drag.reset();
    m_pressed = false;
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    m_drag.reset();
    if (!m_owner || !m_owner->doubleclicked) return;
    const QPoint pos = event->position().toPoint();
    const PointInfo info = infoAt(pos);
    QPointer<ViewWidget> self(this);
    runEvent([&] {
        return m_owner->doubleclicked(units::fromPixelsX(pos.x()), units::fromPixelsY(pos.y()),
                                      info.row, info.name);
    });
    Q_UNUSED(self);
}

// ----------------------------------------------------------------------------
// Keys and the wheel

bool ViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the cell being edited is the view's double-click.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = m_editor->lineEdit()->mapTo(viewport(), mouse->position().toPoint());
        QMouseEvent mapped(QEvent::MouseButtonDblClick, at, mouse->globalPosition(), mouse->button(),
                           mouse->buttons(), mouse->modifiers());
        mouseDoubleClickEvent(&mapped);
        return true;
    }
    if (watched == m_editor->lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            keyPressEvent(key);
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ViewWidget::keyPressEvent(QKeyEvent* event)
{
    DataStore* s = store();
    switch (event->key()) {
    case Qt::Key_Tab:
        tabKey(event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_Backtab:
        tabKey(true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterKey();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (!s || s->rowCount() == 0 || previewMode()) break;
        if (!acceptText()) return;
        const int step = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
            ? std::max(1, viewHeightUnits() / std::max(1, rowFlow(*layout()).strideY)) : 1;
        const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
        const long row = std::clamp<long>(s->currentRow() + (down ? step : -step), 1, s->rowCount());
        const int column = m_editor->objectIndex();
        cancelEdit();
        s->setCurrentRow(row);
        ensureRowVisible(row);
        if (column >= 0) m_editor->begin(row, column);
        viewport()->update();
        return;
    }
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ViewWidget::tabKey(bool backward)
{
    if (previewMode()) return;
    m_editor->tab(backward);
    viewport()->update();
}

void ViewWidget::enterKey()
{
    QPointer<ViewWidget> self(this);
    if (m_owner && m_owner->ue_enter) {
        const long handled = runEvent([&] { return m_owner->ue_enter(); });
        if (!self || handled == 1) return;
    }
    if (previewMode()) return;
    m_editor->nextRowSameColumn();
    viewport()->update();
}

bool ViewWidget::routeWheel(QWheelEvent* event)
{
    if (!m_owner || !m_owner->other) return false;
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.y() == 0 && delta.x() != 0;
    // As the platform's wheel message carries them: key state and delta in
    // the word parameter, the pointer's screen position in the long one.
    quint64 keys = 0;
    if (event->modifiers() & Qt::ShiftModifier) keys |= 0x0004;
    if (event->modifiers() & Qt::ControlModifier) keys |= 0x0008;
    if (event->buttons() & Qt::LeftButton) keys |= 0x0001;
    const qint16 amount = qint16(horizontal ? delta.x() : delta.y());
    const quint64 wparam = (quint64(quint16(amount)) << 16) | keys;
    const QPoint global = event->globalPosition().toPoint();
    const qint64 lparam = qint64((quint32(quint16(global.y())) << 16) | quint16(global.x()));
    message().number = quint16(horizontal ? 526 : 522);
    const long result = runEvent([&] { return m_owner->other(wparam, lparam); });
    return result == 1;
}

void ViewWidget::wheelEvent(QWheelEvent* event)
{
    if (routeWheel(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// ----------------------------------------------------------------------------
// The editor

bool ViewWidget::acceptText()
{
    if (!isEditing()) return true;
    return m_editor->commit();
}

void ViewWidget::cancelEdit() { m_editor->cancel(); }
bool ViewWidget::isEditing() const { return m_editor && m_editor->active(); }
QLineEdit* ViewWidget::editor() const { return m_editor->lineEdit(); }
long ViewWidget::editRow() const { return isEditing() ? m_editor->row() : 0; }

QString ViewWidget::editObject() const
{
    const Layout* l = layout();
    if (!isEditing() || !l || size_t(m_editor->objectIndex()) >= l->objects.size()) return {};
    return l->objects[size_t(m_editor->objectIndex())].name;
}

} // namespace pf::report
