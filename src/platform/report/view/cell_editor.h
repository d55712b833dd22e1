#pragma once
// The in-place editor of column objects: a line edit laid over the cell. Its
// text goes into the rows as an item change when it is accepted (Tab, Enter,
// a click elsewhere, acceptText).
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QLineEdit;

namespace pf::report {

class ViewWidget;

class CellEditor {
public:
    explicit CellEditor(ViewWidget* view);
    ~CellEditor();

    // The editable column objects of the detail band, in tab order (indexes
    // into Layout::objects): visible columns with a tab order above 0.
    std::vector<int> editableObjects() const;
    bool isEditable(int objectIndex) const;

    bool begin(long row, int objectIndex);
    // Write the text into the rows; false (editor stays open) when the column
    // cannot hold it. True when nothing is being edited.
    bool commit();
    void cancel();
    bool active() const { return m_row > 0; }
    long row() const { return m_row; }
    int objectIndex() const { return m_object; }
    void reposition();
    QLineEdit* lineEdit() const { return m_edit; }

    // Tab / Shift+Tab: the next or previous editable column, wrapping to the
    // next or previous row. Enter: the same column of the next row.
    void tab(bool backward);
    void nextRowSameColumn();

private:
    void moveTo(long row, int objectIndex);

    ViewWidget* m_view;
    QPointer<QLineEdit> m_edit;
    long m_row = 0;
    int m_object = -1;
    QString m_original;
};

} // namespace pf::report
