// The view widget: Tab, Enter, arrows, the wheel and the cell editor's keys.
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
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace pf::report {

using namespace view_detail;

bool ViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would turn Tab and Backtab into a focus change before keyPressEvent saw
        // them. Taking them here lets tabKey decide whether the key moves between cells or leaves
        // the control.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps an event from the watched object. The scroll bars get this filter in
    // the constructor.
    if (event->type() == QEvent::Wheel
        && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        if (routeWheel(static_cast<QWheelEvent*>(event))) {
            event->accept();
            return true;
        }
        return false; // the scroll bar scrolls as usual
    }
    if (watched == m_editor->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the cell being edited is the view's double-click.
        auto* mouse = static_cast<QMouseEvent*>(event);
        // mouseDoubleClickEvent looks up the cell by viewport position, so the position inside the
        // line edit has to be translated first.
        const QPointF at = m_editor->lineEdit()->mapTo(viewport(), mouse->position().toPoint());
        QMouseEvent mapped(QEvent::MouseButtonDblClick, at, mouse->globalPosition(), mouse->button(),
                           mouse->buttons(), mouse->modifiers());
        mouseDoubleClickEvent(&mapped);
        return true;
    }
    if (watched == m_editor->lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keys that leave the cell go to the view, so that they act the same with or without
        // an open edit. All other keys stay with the line edit.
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
        // Leaving the switch hands the key to the scroll area at the end, so in the preview these
        // keys scroll instead of changing the row.
        if (!s || s->rowCount() == 0 || previewMode()) break;
        // A value the editor refuses keeps the user in the cell, and the current row stays as it
        // is.
        if (!acceptText()) return;
        // A page is as many row strides as fit the viewport's height: 1000 units with a stride of
        // 80 give 12 rows. The inner max prevents a division by zero, the outer one makes sure the
        // key moves at least one row.
        const int step = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
            ? std::max(1, viewHeightUnits() / std::max(1, rowFlow(*layout()).strideY)) : 1;
        const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
        // Clamping stops at the first and last row: page up by 12 from row 3 gives -9 and lands on
        // row 1. With no current row (0), either direction also ends on a valid row.
        const long row = std::clamp<long>(s->currentRow() + (down ? step : -step), 1, s->rowCount());
        // Read before the edit is closed, so that it can open again in the same column of the new
        // row.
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
    // Typing on the current row starts editing its first editable column.
    const QString text = event->text();
    if (!isEditing() && !previewMode() && !text.isEmpty() && text.at(0).isPrint() && s && s->currentRow() > 0) {
        const std::vector<int> order = m_editor->editableObjects();
        // The edit opens empty and the same key event is sent on to it, so the typed character
        // replaces the old value: typing 5 on a cell with 120 gives 5, not 1205. eventFilter lets
        // printable keys through to the line edit.
        if (!order.empty() && m_editor->begin(s->currentRow(), order.front())) {
            m_editor->lineEdit()->clear();
            QApplication::sendEvent(m_editor->lineEdit(), event);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ViewWidget::tabKey(bool backward)
{
    // Nothing to edit here (a label, the preview): Tab moves on to the next control.
    if (previewMode() || m_editor->editableObjects().empty() || !store() || store()->rowCount() == 0) {
        // The argument means "forward", hence the negation. While an edit is open, focus stays
        // here.
        if (!isEditing()) focusNextPrevChild(!backward);
        return;
    }
    m_editor->tab(backward);
    viewport()->update();
}

void ViewWidget::enterKey()
{
    // The handler may destroy this widget. The pointer then becomes null and no member may be
    // touched any more.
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
    // False means not consumed, and the caller goes on to scroll.
    if (!m_owner || !m_owner->other) return false;
    const QPoint delta = event->angleDelta();
    // A wheel event with both parts counts as vertical; only a purely sideways one is horizontal.
    const bool horizontal = delta.y() == 0 && delta.x() != 0;
    // Packed as a window's wheel message carries them, which is what the
    // handlers of `other` decode: key state and delta in the word parameter,
    // the pointer's screen position in the long one.
    quint64 keys = 0;
    if (event->modifiers() & Qt::ShiftModifier) keys |= 0x0004;
    if (event->modifiers() & Qt::ControlModifier) keys |= 0x0008;
    if (event->buttons() & Qt::LeftButton) keys |= 0x0001;
    const qint16 amount = qint16(horizontal ? delta.x() : delta.y());
    // The cast to 16 bits unsigned keeps a negative delta from filling the upper bits: -120
    // becomes 0xFF88, and with Ctrl held the result is 0xFF880008.
    const quint64 wparam = (quint64(quint16(amount)) << 16) | keys;
    const QPoint global = event->globalPosition().toPoint();
    // y goes in the high half and x in the low one: x 300, y 200 gives 0x00C8012C. Negative
    // positions keep their 16-bit pattern, so a handler has to read each half as signed.
    const qint64 lparam = qint64((quint32(quint16(global.y())) << 16) | quint16(global.x()));
    // Set before the handler runs, because the number is how it tells the two directions apart.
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
    // With no edit open there is nothing to refuse, so callers may go on.
    if (!isEditing()) return true;
    return m_editor->commit();
}

void ViewWidget::cancelEdit() { m_editor->cancel(); }
bool ViewWidget::isEditing() const { return m_editor && m_editor->active(); }
QLineEdit* ViewWidget::editor() const { return m_editor->lineEdit(); }
// Rows count from 1, so 0 can stand for no edit.
long ViewWidget::editRow() const { return isEditing() ? m_editor->row() : 0; }

QString ViewWidget::editObject() const
{
    const Layout* l = layout();
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    if (!isEditing() || !l || size_t(m_editor->objectIndex()) >= l->objects.size()) return {};
    return l->objects[size_t(m_editor->objectIndex())].name;
}

} // namespace pf::report
