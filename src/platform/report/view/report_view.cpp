/*
 * Joins a layout, a row store and a widget into one control. A retrieve returns after the first
 * rows and a timer reads the rest in chunks; calls that need more go through Impl::through or
 * Impl::whole, which finish the read first. The store points at the layout, so the two are
 * replaced in a fixed order. An open cell edit is accepted or dropped before rows are inserted,
 * deleted, filtered, imported or retrieved anew, and the widget is refreshed afterwards.
 */
#include "platform/report/view/report_view.h"

#include "platform/report/data/data_store.h"
#include "platform/report/data/describe_data.h"
#include "platform/print/report_print.h"
#include "platform/report/layout/layout.h"
#include "platform/report/layout/layout_file.h"
#include "platform/report/layout/modify.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/window.h"

#include <QTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>

namespace pf {

using report::DataStore;
using report::Layout;
using report::ViewWidget;

// A retrieve shows its first rows at once and reads the rest after they are on
// screen, a chunk an event-loop turn; whatever needs rows not read yet reads
// them first, so callers never see a catalogue cut short.
constexpr long kFirstRows = 256;          // more than a screenful of any grid
// With full chunks, 10000 rows arrive as 256, 4096, 4096 and 1552.
constexpr long kChunkRows = 4096;
constexpr int kReadOnAfterMs = 250;       // when nothing is painted (hidden, redraw off)

// The store is declared after the layout it points at, so it is destroyed first.
struct ReportView::Impl {
    QString dataObject;
    QString lastError;
    bool loaded = false;                 // a layout file is loaded
    std::unique_ptr<Layout> layout = std::make_unique<Layout>();
    std::unique_ptr<DataStore> store = std::make_unique<DataStore>();
    QPointer<ViewWidget> widget;
    QTimer readOn;

    // Rows 1..row are read (every row for row 0 or beyond those read so far).
    DataStore& through(long row)
    {
        // A row beyond those read completes the whole retrieve, not just the part up to it: with
        // 256 rows read, row 200 answers at once and row 300 reads everything.
        if (store->retrievePending() && (row < 1 || row > store->rowCount())) readRest(store->completeRetrieve());
        return *store;
    }
    DataStore& whole() { return through(0); }
    // Ends a pending read, from the timer or from a call that could not wait. A negative result is
    // told to the user here, because the retrieve that began it has already returned; so even a
    // const getter can open the message box and change lastError.
    void readRest(long result)
    {
        readOn.stop();
        if (result < 0) {
            lastError = store->lastError();
            messageBox(QStringLiteral("提示信息"), QStringLiteral("读取数据失败：") + lastError);
        }
        if (widget) widget->refresh();
    }
};

ReportView::ReportView(Window* parent, const QString& name)
    : Control(parent, name), d(std::make_unique<Impl>())
{
    // The store needs its layout before the widget is made; the layout is empty until
    // setDataObject loads one.
    d->store->setLayout(d->layout.get());
    d->widget = new ViewWidget(this, parent ? parent->workspace() : nullptr);
    d->widget->setObjectName(name);
    d->readOn.setSingleShot(true);
    QObject::connect(&d->readOn, &QTimer::timeout, this, [this] {
        // One chunk a turn: the timer is started again only after the refresh, so painting and
        // input get their turn between chunks.
        const long read = d->store->readMore(kChunkRows);
        if (read < 0 || !d->store->retrievePending()) {
            d->readRest(read < 0 ? -1 : d->store->rowCount());
            return;
        }
        if (d->widget) d->widget->refresh();
        d->readOn.start(0);
    });
    applyAll();
}

ReportView::~ReportView()
{
    // The widget goes first, while the layout and store still exist. The QPointer is null if
    // something else has deleted it already, and deleting null does nothing.
    delete d->widget.data();
}

QWidget* ReportView::widget() const { return d->widget; }
report::Layout* ReportView::layout() const { return d->layout.get(); }
report::DataStore* ReportView::data() const { return d->store.get(); }
report::ViewWidget* ReportView::viewWidget() const { return d->widget; }
QString ReportView::lastError() const { return d->lastError; }

// ---- Layout ---------------------------------------------------------------

void ReportView::setDataObject(const QString& path)
{
    d->dataObject = path;
    // The editor keeps an index into the old layout's objects, so it closes before they go; text
    // not yet accepted is lost.
    if (d->widget) d->widget->cancelEdit();
    QString error;
    std::optional<Layout> loaded = report::loadLayoutFile(path, &error);

    // A failed load leaves an empty layout, not a null one, so other methods can use the layout
    // unchecked; `loaded` tells the two cases apart.
    auto next = std::make_unique<Layout>(loaded ? std::move(*loaded) : Layout());
    // The store must move to the new layout before the assignment below frees the old one, or it
    // would be left pointing at freed memory.
    d->store->setLayout(next.get());  // drops the rows of the old layout
    d->store->setSourceName(QFileInfo(path).fileName());
    d->layout = std::move(next);
    d->loaded = loaded.has_value();
    d->lastError = d->loaded ? QString() : error;
    if (d->widget) {
        d->widget->computeCache().clear();
        d->widget->horizontalScrollBar()->setValue(0);
        d->widget->verticalScrollBar()->setValue(0);
        d->widget->refresh();
    }
}

const QString& ReportView::dataObject() const { return d->dataObject; }

int ReportView::saveAs(const QString& path, SaveAsType type, bool)
{
    // Only the layout is written, not the rows; the last parameter is ignored.
    if (type != SaveAsType::PSReport) {
        d->lastError = QStringLiteral("不支持这种保存类型。");
        return -1;
    }
    // Never write an empty layout over a file that failed to load.
    if (!d->loaded) {
        d->lastError = QStringLiteral("窗口中没有加载格式，没有可保存的内容。");
        return -1;
    }
    QString error;
    if (!report::saveLayoutFile(*d->layout, path, &error)) {
        d->lastError = error;
        return -1;
    }
    d->lastError.clear();
    return 1;
}

QString ReportView::modify(const QString& expression)
{
    const QString answer = report::modifyLayout(*d->layout, expression);
    // An empty answer means the change was made. Computed values may depend on what changed, so
    // the cache is emptied before the repaint.
    if (answer.isEmpty() && d->widget) {
        d->widget->computeCache().clear();
        d->widget->refresh();
    }
    return answer;
}

QString ReportView::describe(const QString& expression) const
{
    // A view that holds no layout has no objects or attributes to answer for.
    if (!d->loaded)
        return QStringLiteral("!");
    // Expressions may ask about any row, so a pending retrieve is finished first.
    return report::describeReport(*d->layout, &d->whole(), expression);
}

report::PreparedEvaluate ReportView::prepareEvaluate(const QString& expression) const
{
    return report::PreparedEvaluate(*d->layout, d->loaded ? &d->whole() : nullptr, expression);
}

// ---- Data -----------------------------------------------------------------

namespace {
// Keep the widget in step after the rows changed.
void refreshView(report::ViewWidget* widget)
{
    if (widget) widget->refresh();
}
} // namespace

int ReportView::setTransObject(Transaction* transaction)
{
    // Finishes a pending read before the transaction is replaced, so one retrieve is not split
    // over two.
    d->whole().setTransaction(transaction);
    return 1;
}

long ReportView::retrieve()
{
    if (d->widget) d->widget->cancelEdit();
    // Stops the chunks of an earlier retrieve before the store starts a new one.
    d->readOn.stop();
    return finishRetrieve(d->store->retrieveFirst(kFirstRows));
}

long ReportView::retrieve(const QVariant& argument)
{
    if (d->widget) d->widget->cancelEdit();
    d->readOn.stop();
    return finishRetrieve(d->store->retrieveFirst(argument, kFirstRows));
}

long ReportView::finishRetrieve(long rows)
{
    // Covers the first rows only; a failure further on is reported by readRest, after this call
    // has returned its count.
    d->lastError = rows < 0 ? d->store->lastError() : QString();
    // The program tests no retrieve's result: an empty view would be all the
    // user saw of a damaged database or a refused query. A view without a
    // layout has nothing to read and stays quiet, as its open did.
    if (rows < 0 && d->loaded) messageBox(QStringLiteral("提示信息"), QStringLiteral("读取数据失败：") + d->lastError);
    if (d->widget) {
        d->widget->verticalScrollBar()->setValue(0);
        d->widget->refresh();
    }
    // The wait is a fallback: contentShown restarts the timer with no delay once the rows are
    // painted.
    if (d->store->retrievePending()) d->readOn.start(kReadOnAfterMs);
    return rows;
}

void ReportView::contentShown()
{
    // The first rows are on screen: read on at the next turn.
    if (d->store->retrievePending()) d->readOn.start(0);
}

long ReportView::rowCount() const { return d->whole().rowCount(); }
// Answered without reading on, unlike rowCount, which waits for every row.
long ReportView::getRow() const { return d->store->currentRow(); }

int ReportView::scrollToRow(long row)
{
    if (row < 1 || row > d->through(row).rowCount()) return -1;
    // Text that its column cannot hold keeps the editor open and the current row where it is.
    if (d->widget && !d->widget->acceptText()) return -1;
    if (d->widget) d->widget->cancelEdit();
    d->store->setCurrentRow(row);
    if (d->widget) {
        d->widget->ensureRowVisible(row);
        d->widget->refresh();
    }
    return 1;
}

long ReportView::scrollNextRow()
{
    const long row = d->store->currentRow() + 1;
    // On row 256 with only 256 read, asking for row 257 finishes the read, so the step does not
    // stop at the end of the first part. At the true last row, or when the edit is refused, the
    // current row is returned unchanged.
    if (row <= d->through(row).rowCount()) scrollToRow(row);
    return d->store->currentRow();
}

long ReportView::scrollPriorRow()
{
    const long row = d->store->currentRow() - 1;
    if (row >= 1) scrollToRow(row);
    return d->store->currentRow();
}

long ReportView::insertRow(long before)
{
    if (d->widget) {
        d->widget->acceptText(); // keep what was typed when it fits
        d->widget->cancelEdit();
    }
    // A position below 1 reads every row before the insert.
    const long row = d->through(before).insertRow(before);
    refreshView(d->widget);
    return row;
}

int ReportView::deleteRow(long row)
{
    // The edit is dropped, not accepted: the editor holds a row number, and that row may be the
    // one going or may shift.
    if (d->widget) d->widget->cancelEdit();
    const int result = d->through(row).deleteRow(row);
    refreshView(d->widget);
    return result;
}

int ReportView::update(bool resetFlag)
{
    // The pending edit goes in first: what the user typed last is saved with the rest.
    if (d->widget && !d->widget->acceptText()) {
        d->lastError = QStringLiteral("正在编辑的值不符合该列的类型或长度。");
        return -1;
    }
    // Anything but 1 counts as failure and takes its text from the store.
    const int result = d->whole().update(resetFlag);
    d->lastError = result == 1 ? QString() : d->store->lastError();
    refreshView(d->widget);
    return result;
}

int ReportView::resetUpdate()
{
    d->store->resetUpdate();
    return 1;
}

int ReportView::acceptText()
{
    if (!d->widget) return 1;
    const bool ok = d->widget->acceptText();
    if (ok) refreshView(d->widget);
    return ok ? 1 : -1;
}

OptNumber ReportView::getItemNumber(long row, const QString& column) const
{
    // The getters share this path: a row below 1 or not read yet finishes the retrieve first, so a
    // first call can be slow.
    return d->through(row).itemNumber(row, d->store->columnIndex(column));
}

OptText ReportView::getItemString(long row, const QString& column) const
{
    return d->through(row).itemText(row, d->store->columnIndex(column));
}

OptInt ReportView::getItemInteger(long row, const QString& column) const
{
    return d->through(row).itemInteger(row, d->store->columnIndex(column));
}

int ReportView::setItem(long row, const QString& column, const QVariant& value)
{
    const int result = d->through(row).setItem(row, d->store->columnIndex(column), value);
    refreshView(d->widget);
    return result;
}

int ReportView::selectRow(long row, bool select)
{
    const int result = d->through(row).selectRow(row, select);
    refreshView(d->widget);
    return result;
}

bool ReportView::isSelected(long row) const { return d->through(row).isSelected(row); }

int ReportView::setRedraw(bool on)
{
    if (d->widget) d->widget->setRedraw(on);
    return 1;
}

int ReportView::setFilter(const QString& expression)
{
    // The view is not refreshed here; filter does that in a call of its own.
    const int result = d->whole().setFilter(expression);
    d->lastError = result == 1 ? QString() : d->store->lastError();
    return result;
}

int ReportView::filter()
{
    // Filtering can change which row a number stands for, so an open edit cannot be kept.
    if (d->widget) d->widget->cancelEdit();
    const int result = d->whole().filter();
    d->lastError = result == 1 ? QString() : d->store->lastError();
    refreshView(d->widget);
    return result;
}

long ReportView::importString(const QString& text, long startRow)
{
    return import([&](DataStore& store) { return store.importText(text, startRow); });
}

long ReportView::importRows(RowSource& source, long startRow)
{
    return import([&](DataStore& store) { return store.importRows(source, startRow); });
}

// Both imports run through here. `rows` is called before this returns, so the lambdas may capture
// their arguments by reference. Zero imported rows is a success; only a negative result sets the
// error.
long ReportView::import(const std::function<long(report::DataStore&)>& rows)
{
    if (d->widget) d->widget->cancelEdit();
    const long result = rows(d->whole());
    d->lastError = result >= 0 ? QString() : d->store->lastError();
    refreshView(d->widget);
    return result;
}

void ReportView::setFocus()
{
    if (d->widget) d->widget->setFocus(Qt::OtherFocusReason);
}

void ReportView::setScrollBars(bool horizontal, bool vertical)
{
    if (!d->widget) return;
    d->widget->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    d->widget->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---- Print and messages ---------------------------------------------------

int ReportView::print(bool showCancelDialog, pf::print::PrintRun* run)
{
    // A value that does not fit is dropped and the print goes on, whereas update stops at it.
    if (d->widget && !d->widget->acceptText()) d->widget->cancelEdit();
    if (!d->loaded) {
        d->lastError = QStringLiteral("打印失败：没有加载报表格式（%1）。").arg(d->dataObject);
        return -1;
    }
    const pf::print::PrintResult result = pf::print::printReport(
        *d->layout, &d->whole(), QFileInfo(d->dataObject).absolutePath(), pf::printer(), run,
        showCancelDialog, d->widget ? d->widget->window() : nullptr);
    d->lastError = result.error;
    return result.code;
}

long ReportView::send(unsigned message, quint64 wparam, qint64)
{
    constexpr unsigned kKeyDown = 256;
    constexpr quint64 kTab = 9;
    // Only a Tab key press has an effect, moving the edit forward; the answer is 0 whether or not
    // the message was handled.
    if (message == kKeyDown && wparam == kTab && d->widget) d->widget->tabKey(false);
    return 0;
}

} // namespace pf
