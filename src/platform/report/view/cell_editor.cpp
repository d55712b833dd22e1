/*
 * Edits one item of the detail rows in place, with a single QLineEdit laid over the view and
 * reused for each cell. begin loads the item and shows the field, commit writes changed text to
 * the store, and cancel drops the edit and hides the field. tab and nextRowSameColumn commit
 * before they move, and stay where they are if that fails. m_row and m_object name the cell being
 * edited, and m_original holds the text that commit compares against.
 */
#include "platform/report/view/cell_editor.h"

#include "platform/core/colour.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/render/fonts.h"
#include "platform/report/view/view_widget.h"

#include <QLineEdit>
#include <algorithm>

namespace pf::report {

CellEditor::CellEditor(ViewWidget* view) : m_view(view)
{
    // The viewport owns the field as its Qt parent, so the destructor has nothing to delete.
    m_edit = new QLineEdit(view->viewport());
    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->installEventFilter(view);
}

CellEditor::~CellEditor() = default;

bool CellEditor::isEditable(int index) const
{
    const Layout* layout = m_view->layout();
    const DataStore* store = m_view->store();
    if (!layout || !store || index < 0 || size_t(index) >= layout->objects.size()) return false;
    const LayoutObject& o = layout->objects[size_t(index)];
    return o.kind == ObjectKind::Column && o.band == Band::Detail && o.visible && o.tabOrder > 0
        && o.width > 0 && o.height > 0 && store->columnIndex(o.column) >= 0;
}

// Sorted by tab order, then from left to right; the stable sort leaves objects equal in both in
// layout order.
std::vector<int> CellEditor::editableObjects() const
{
    std::vector<int> out;
    const Layout* layout = m_view->layout();
    if (!layout) return out;
    for (int i = 0; i < int(layout->objects.size()); ++i)
        if (isEditable(i)) out.push_back(i);
    std::stable_sort(out.begin(), out.end(), [layout](int a, int b) {
        const LayoutObject& x = layout->objects[size_t(a)];
        const LayoutObject& y = layout->objects[size_t(b)];
        return x.tabOrder != y.tabOrder ? x.tabOrder < y.tabOrder : x.x < y.x;
    });
    return out;
}

// Text still uncommitted in another cell is overwritten here, so commit has to come first.
bool CellEditor::begin(long row, int index)
{
    DataStore* store = m_view->store();
    if (!store || row < 1 || row > store->rowCount() || !isEditable(index)) return false;
    const LayoutObject& o = m_view->layout()->objects[size_t(index)];
    m_row = row;
    m_object = index;
    m_original = store->itemText(row, store->columnIndex(o.column)).value_or(QString());
    m_edit->setFont(layoutFont(o.font.face, o.font.height, o.font.weight, o.font.italic,
                               o.font.underline, 96.0));
    m_edit->setAlignment(o.alignment == 1 ? Qt::AlignRight
                        : o.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    m_edit->setText(m_original);
    m_edit->selectAll();
    reposition();
    m_edit->show();
    // Begun by a click, Tab or Enter: the keys go to the cell from now on, even
    // while the window is not yet the active one.
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CellEditor::reposition()
{
    if (!active()) return;
    const QRect r = m_view->objectRect(m_view->layout()->objects[size_t(m_object)].name, m_row);
    if (r.isEmpty()) {
        // Moved out of sight and not hidden, because hiding would take the keyboard focus from the
        // field while the edit is still open.
        m_edit->move(-10000, -10000);
        return;
    }
    m_edit->setGeometry(r);
}

// Returns false only when changed text could not be stored; the field then stays open with what
// was typed. If the store, row or object is gone, the edit is dropped and the result is true. A
// successful write updates m_original, so a second commit writes nothing.
bool CellEditor::commit()
{
    if (!active()) return true;
    DataStore* store = m_view->store();
    const Layout* layout = m_view->layout();
    if (!store || !layout || m_row > store->rowCount() || size_t(m_object) >= layout->objects.size()) {
        cancel();
        return true;
    }
    const int column = store->columnIndex(layout->objects[size_t(m_object)].column);
    const QString text = m_edit->text();
    if (text != m_original) {
        // An empty entry clears the item.
        const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
        if (column < 0 || store->setItem(m_row, column, value) != 1) return false;
        m_original = text;
    }
    return true;
}

void CellEditor::cancel()
{
    m_row = 0;
    m_object = -1;
    // Read before hide, which itself takes the focus away.
    const bool hadFocus = m_edit->hasFocus();
    m_edit->hide();
    if (hadFocus) m_view->setFocus();
}

void CellEditor::moveTo(long row, int index)
{
    DataStore* store = m_view->store();
    if (store && store->currentRow() != row) store->setCurrentRow(row);
    m_view->ensureRowVisible(row);
    if (!begin(row, index)) cancel();
    m_view->viewport()->update();
}

void CellEditor::tab(bool backward)
{
    DataStore* store = m_view->store();
    if (!store || store->rowCount() == 0) return;
    const std::vector<int> order = editableObjects();
    if (order.empty()) return;
    if (!commit()) return;
    // Asked only after commit, which may itself have ended the edit.
    if (!active()) {
        const long row = std::max<long>(1, store->currentRow());
        moveTo(row, backward ? order.back() : order.front());
        return;
    }
    // With the order {4, 2, 7}, going forward from 7 in row 1 leads to 4 in row 2, and going
    // backward from there returns to 7 in row 1. Backward from 4 in row 1 stays put.
    const auto at = std::find(order.begin(), order.end(), m_object);
    long row = m_row;
    int next;
    if (!backward) {
        if (at != order.end() && at + 1 != order.end()) next = *(at + 1);
        else if (row < store->rowCount()) { ++row; next = order.front(); }
        else return; // the last column of the last row: stay
    } else {
        if (at != order.end() && at != order.begin()) next = *(at - 1);
        else if (row > 1) { --row; next = order.back(); }
        else return;
    }
    moveTo(row, next);
}

void CellEditor::nextRowSameColumn()
{
    DataStore* store = m_view->store();
    if (!store || !commit()) return;
    const long from = active() ? m_row : store->currentRow();
    if (from >= store->rowCount()) return;
    // With no cell open, only the current row moves on and no edit is begun.
    if (active()) moveTo(from + 1, m_object);
    else {
        store->setCurrentRow(from + 1);
        m_view->ensureRowVisible(from + 1);
        m_view->viewport()->update();
    }
}

} // namespace pf::report
