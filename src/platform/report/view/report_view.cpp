#include "platform/report/view/report_view.h"

#include "platform/report/data/data_store.h"
#include "platform/report/data/describe_data.h"
#include "platform/report/layout/layout.h"
#include "platform/report/layout/layout_file.h"
#include "platform/report/layout/modify.h"
#include "platform/report/view/report_print.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"
#include "platform/runtime/window.h"

#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>

namespace pf {

using report::DataStore;
using report::Layout;
using report::ViewWidget;

struct ReportView::Impl {
    QString dataObject;
    QString lastError;
    bool loaded = false;                 // a layout file is loaded
    std::unique_ptr<Layout> layout = std::make_unique<Layout>();
    std::unique_ptr<DataStore> store = std::make_unique<DataStore>();
    QPointer<ViewWidget> widget;
};

ReportView::ReportView(Window* parent, const QString& name)
    : Control(parent, name), d(std::make_unique<Impl>())
{
    d->store->setLayout(d->layout.get());
    d->widget = new ViewWidget(this, parent ? parent->workspace() : nullptr);
    d->widget->setObjectName(name);
    applyAll();
}

ReportView::~ReportView()
{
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
    if (d->widget) d->widget->cancelEdit();
    QString error;
    std::optional<Layout> loaded = report::loadLayoutFile(path, &error);

    auto next = std::make_unique<Layout>(loaded ? std::move(*loaded) : Layout());
    d->store->setLayout(next.get());  // drops the rows of the old layout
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
    return report::describeReport(*d->layout, d->store.get(), expression);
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
    d->store->setTransaction(transaction);
    return 1;
}

long ReportView::retrieve()
{
    if (d->widget) d->widget->cancelEdit();
    return finishRetrieve(d->store->retrieve());
}

long ReportView::retrieve(const QVariant& argument)
{
    if (d->widget) d->widget->cancelEdit();
    return finishRetrieve(d->store->retrieve(argument));
}

long ReportView::finishRetrieve(long rows)
{
    d->lastError = rows < 0 ? d->store->lastError() : QString();
    if (d->widget) {
        d->widget->verticalScrollBar()->setValue(0);
        d->widget->refresh();
    }
    return rows;
}

long ReportView::rowCount() const { return d->store->rowCount(); }
long ReportView::getRow() const { return d->store->currentRow(); }

int ReportView::scrollToRow(long row)
{
    if (row < 1 || row > d->store->rowCount()) return -1;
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
    if (row <= d->store->rowCount()) scrollToRow(row);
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
    const long row = d->store->insertRow(before);
    refreshView(d->widget);
    return row;
}

int ReportView::deleteRow(long row)
{
    if (d->widget) d->widget->cancelEdit();
    const int result = d->store->deleteRow(row);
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
    const int result = d->store->update(resetFlag);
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
    return d->store->itemNumber(row, d->store->columnIndex(column));
}

OptText ReportView::getItemString(long row, const QString& column) const
{
    return d->store->itemText(row, d->store->columnIndex(column));
}

OptInt ReportView::getItemInteger(long row, const QString& column) const
{
    return d->store->itemInteger(row, d->store->columnIndex(column));
}

int ReportView::setItem(long row, const QString& column, const QVariant& value)
{
    const int result = d->store->setItem(row, d->store->columnIndex(column), value);
    refreshView(d->widget);
    return result;
}

int ReportView::selectRow(long row, bool select)
{
    const int result = d->store->selectRow(row, select);
    refreshView(d->widget);
    return result;
}

bool ReportView::isSelected(long row) const { return d->store->isSelected(row); }

int ReportView::setRedraw(bool on)
{
    if (d->widget) d->widget->setRedraw(on);
    return 1;
}

int ReportView::setFilter(const QString& expression)
{
    const int result = d->store->setFilter(expression);
    d->lastError = result == 1 ? QString() : d->store->lastError();
    return result;
}

int ReportView::filter()
{
    if (d->widget) d->widget->cancelEdit();
    const int result = d->store->filter();
    d->lastError = result == 1 ? QString() : d->store->lastError();
    refreshView(d->widget);
    return result;
}

long ReportView::importString(const QString& text, long startRow)
{
    if (d->widget) d->widget->cancelEdit();
    const long result = d->store->importText(text, startRow);
    d->lastError = result >= 0 ? QString() : d->store->lastError();
    refreshView(d->widget);
    return result;
}

void ReportView::setFocus()
{
    if (d->widget) d->widget->setFocus(Qt::OtherFocusReason);
}

// ---- Print and messages ---------------------------------------------------

int ReportView::print(bool showCancelDialog)
{
    if (d->widget && !d->widget->acceptText()) d->widget->cancelEdit();
    if (!d->loaded) {
        d->lastError = QStringLiteral("打印失败：没有加载报表格式（%1）。").arg(d->dataObject);
        return -1;
    }
    const report::PrintResult result = report::printReport(
        *d->layout, d->store.get(), QFileInfo(d->dataObject).absolutePath(), pf::printer(),
        showCancelDialog, d->widget ? d->widget->window() : nullptr);
    d->lastError = result.error;
    return result.code;
}

long ReportView::send(unsigned message, quint64 wparam, qint64)
{
    constexpr unsigned kKeyDown = 256;
    constexpr quint64 kTab = 9;
    if (message == kKeyDown && wparam == kTab && d->widget) d->widget->tabKey(false);
    return 0;
}

} // namespace pf
