#pragma once
// The report view control: shows rows of a query through a layout loaded from a
// layout file, lets the user edit cells and adjust the layout with the mouse,
// and answers the modify/describe language. The calls mirror what the windows
// use; row numbers are 1-based and 32-bit.
#include "platform/core/values.h"
#include "platform/runtime/controls.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace pf {

class RowSource;
class Transaction;
namespace report { class Layout; class DataStore; class ViewWidget; class PreparedEvaluate; }
namespace print { class PrintRun; }

enum class SaveAsType { Text = 0, PSReport = 11 };

class ReportView : public Control {
    Q_OBJECT
public:
    ReportView(Window* parent, const QString& name);
    ~ReportView() override;
    QWidget* widget() const override;

    // Layout. Setting the data object loads the layout file; a folder, a missing
    // or a broken file leaves an empty view (no crash) and lastError() says why.
    void setDataObject(const QString& path);
    const QString& dataObject() const;
    // Write the layout (every attribute, mouse adjustments included, no rows)
    // atomically. 1 on success, -1 on failure with lastError().
    int saveAs(const QString& path, SaveAsType type, bool headings);

    // Data.
    int setTransObject(Transaction* transaction);
    long retrieve();                          // no argument
    long retrieve(const QVariant& argument);  // one argument; a null argument retrieves no rows
    long rowCount() const;
    long getRow() const;                      // current row, 0 for none
    int scrollToRow(long row);                // 0, negative or past the end: no-op
    long scrollNextRow();
    long scrollPriorRow();
    long insertRow(long before);              // 0 appends; returns the new row
    int deleteRow(long row);                  // to the delete buffer; 0/out of range: -1
    int update(bool resetFlag = true);        // 1, or -1 with lastError() (rolled back, statuses kept)
    int resetUpdate();                        // after update(false) and a commit: the changes are stored
    int acceptText();
    OptNumber getItemNumber(long row, const QString& column) const;
    OptText getItemString(long row, const QString& column) const;
    OptInt getItemInteger(long row, const QString& column) const;  // exact whole numbers (ids)
    int setItem(long row, const QString& column, const QVariant& value);
    int selectRow(long row, bool select);     // row 0: every row
    bool isSelected(long row) const;
    int setRedraw(bool on);
    int setFilter(const QString& expression); // 1 or -1 (bad expression; the old filter stays)
    int filter();
    long importString(const QString& text, long startRow = 1); // TAB text; rows imported or negative
    // Rows as a file reader hands them over (see DataStore::importRows).
    long importRows(RowSource& source, long startRow = 1);
    void setFocus();
    // The scroll bars the view shows when its content overflows (both unless
    // set); without a bar the view still scrolls that way by keys and wheel.
    void setScrollBars(bool horizontal, bool vertical);

    // Modify: "" on success, else an error text and nothing changed.
    QString modify(const QString& expression);
    // Describe: the value, "!" for no such object or attribute (everything, while
    // no layout is loaded), "?" for no value.
    QString describe(const QString& expression) const;
    // describe("evaluate('<expression>', row)") made ready once to be answered
    // for row after row with the same answers: valid while nothing changes the
    // view's layout or rows, so make it again after events have run.
    report::PreparedEvaluate prepareEvaluate(const QString& expression) const;

    // Print every page through the application's printer (pf::printer(), a PDF
    // file when the layer is set to print to one), in preview or edit mode alike,
    // as one job of `run` (a batch), or as a run of its own that has gone out
    // when print returns. 1 printed (or held by its run); -1 failed, with
    // lastError() saying why; -1 with lastError() empty when the user stopped
    // the job in the cancel dialog.
    int print(bool showCancelDialog = true, pf::print::PrintRun* run = nullptr);

    // Send the view a window message as the windowing system would deliver it
    // (256 key-down with key 9 acts exactly like the user's Tab).
    long send(unsigned message, quint64 wparam, qint64 lparam);

    QString lastError() const;

    // Events. `other` gets window messages the view has no event for; the message
    // number is in pf::message().number (522 vertical wheel, 526 horizontal);
    // a result of 1 consumes the message.
    std::function<long(quint64 wparam, qint64 lparam)> other;
    // Raised on Enter before the view acts on it; 1 means handled.
    std::function<long()> ue_enter;
    // x, y in units, the row under the pointer (0 for none) and the name of the
    // layout object under the pointer (never empty: the band's name on empty area).
    std::function<long(int x, int y, long row, const QString& dwo)> doubleclicked;

    // For the layer and tests.
    report::Layout* layout() const;
    report::DataStore* data() const;
    report::ViewWidget* viewWidget() const;
    // The view has drawn its rows: a retrieve in steps reads on.
    void contentShown();

private:
    long finishRetrieve(long rows);
    // An import into the store's rows: the edit in progress dropped first, the view refreshed after.
    long import(const std::function<long(report::DataStore&)>& rows);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pf
