#pragma once
// The report view's widget: the editing view (header, scrolling rows, footer)
// or, in print preview, the pages as printed. Scrolling, the current row, the
// in-place cell editor, Enter and Tab, the wheel, double-click naming and
// dragging or resizing objects with the mouse.
#include "platform/report/render/compute_value.h"
#include "platform/report/render/flow.h"
#include "platform/report/render/hit_test.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>

class QLineEdit;

namespace pf { class ReportView; class PacedRepaint; }

namespace pf::report {

class Layout;
class DataStore;
class ObjectDrag;
class CellEditor;

class ViewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ViewWidget(ReportView* owner, QWidget* parent = nullptr);
    ~ViewWidget() override;

    // After the layout, the rows or the mode changed: scroll ranges and repaint.
    void refresh();
    // Turning redraw on when it is on already does nothing.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }
    bool previewMode() const;
    // Bring a row into view (editing view).
    void ensureRowVisible(long row);

    // The cell editor: commit (false when the value does not fit the column;
    // the editor then stays), cancel, and the keys that move it.
    bool acceptText();
    void cancelEdit();
    bool isEditing() const;
    QLineEdit* editor() const;
    long editRow() const;              // the row being edited, 0 for none
    QString editObject() const;        // the column object being edited, "" for none
    void tabKey(bool backward);
    void enterKey();

    // Where an object of a row is drawn, in viewport pixels (empty when not in view).
    QRect objectRect(const QString& name, long row) const;
    // The band instances of the editing view, in units of the viewport.
    std::vector<PlacedBand> screenBands() const;
    // What lies under a viewport point.
    struct PointInfo {
        QString name;      // object name or band name; never empty
        long row = 0;
        int objectIndex = -1;
    };
    PointInfo infoAt(const QPoint& viewportPos) const;

    ComputeCache& computeCache() { return m_cache; }
    Layout* layout() const;
    DataStore* store() const;
    QString layoutDir() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CellEditor;
    void paintEditing(QPainter& painter);
    void paintPreview(QPainter& painter);
    void updateScrollRanges();
    int scrollXUnits() const;
    int scrollYUnits() const;
    int viewWidthUnits() const;
    int viewHeightUnits() const;
    bool routeWheel(QWheelEvent* event);
    void clickAt(const QPoint& pos);
    // Preview: the page under a viewport point and the point in paper units.
    int previewPageAt(const QPoint& pos, QPointF* paperUnits) const;
    QPointF previewPageOrigin(int page) const;

    ReportView* m_owner;
    ComputeCache m_cache;
    std::unique_ptr<CellEditor> m_editor;
    std::unique_ptr<ObjectDrag> m_drag;
    std::unique_ptr<PacedRepaint> m_pacer;
    bool m_redraw = true;
    bool m_shownPreview = false;   // the mode last shown: a switch starts at the top
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace pf::report
