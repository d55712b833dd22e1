/*
 * Prints one report, either as a job of its own or by handing it to the run now active. The
 * printer is set up for the layout first, because both ways read paper and document name from it,
 * and is put back on every return. A job of its own checks the printer, draws page by page and
 * asks for the server's answer after the painter has ended.
 */
#include "platform/report/view/report_print.h"

#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/view/job_pages.h"
#include "platform/report/view/job_run.h"
#include "platform/report/view/printer_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace pf::report {

namespace {

// The cancel dialog lets events run between pages, so a second print can be asked for during the
// first; this flag turns it away.
bool g_printing = false;

struct PrinterState {
    explicit PrinterState(QPrinter& p) : printer(p), layout(p.pageLayout()), fullPage(p.fullPage()),
                                         docName(p.docName()) {}
    // Runs before Reset, which is declared earlier in printReport, so the printer has its old
    // settings back before another print is let in.
    ~PrinterState()
    {
        printer.setPageLayout(layout);
        printer.setFullPage(fullPage);
        printer.setDocName(docName);
    }
    QPrinter& printer;
    QPageLayout layout;
    bool fullPage;
    QString docName;
};

} // namespace

PrintResult printReport(const Layout& layout, const DataStore* store, const QString& layoutDir,
                        QPrinter& printer, bool showCancelDialog, QWidget* dialogParent,
                        int dialogAfterMs)
{
    PrintResult result;
    if (g_printing) {
        result.code = -1;
        result.error = QStringLiteral("打印失败：另一个打印任务正在进行。");
        return result;
    }
    g_printing = true;
    struct Reset { ~Reset() { g_printing = false; } } reset;

    PrinterState saved(printer);
    applyPaper(layout, printer);
    printer.setFullPage(true); // the layout's own margins place the content
    printer.setDocName(layout.print.documentName.isEmpty() ? QStringLiteral("Tivoma")
                                                           : layout.print.documentName);
    // The run answers 1 for a job it still holds, so a refusal may only show in a later print or
    // in finish.
    if (JobRun* run = JobRun::active()) return run->add(layout, store, layoutDir, printer);

    JobPages job(layout, store, layoutDir, printer);
    const int pages = job.count();

    // A job is started only on a printer that can take it: a PDF writer with
    // no file would fail and leave the printer stuck as active, and a job for a
    // stopped or missing printer would be dropped without a word.
    if (const QString problem = printerProblem(printer); !problem.isEmpty()) {
        result.code = -1;
        result.error = QStringLiteral("打印失败：") + problem;
        return result;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.code = -1;
        result.error = QStringLiteral("打印失败：无法在“%1”上开始打印。").arg(printerName(printer));
        return result;
    }
    std::unique_ptr<QProgressDialog> dialog;
    QElapsedTimer clock;
    clock.start();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !printer.newPage()) {
            result.error = QStringLiteral("打印失败：") + pageFailure(page);
            break;
        }
        job.paint(painter, page);

        // Skipped after the last page, when nothing is left to cancel, so a one-page job never
        // shows the dialog.
        if (showCancelDialog && page < pages && clock.elapsed() >= dialogAfterMs) {
            if (!dialog) {
                dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在打印…"),
                                                           QStringLiteral("取消"), 0, pages, dialogParent);
                dialog->setWindowTitle(QStringLiteral("打印"));
                dialog->setWindowModality(Qt::NonModal);
                dialog->setMinimumDuration(0);
                dialog->show();
            }
            dialog->setValue(page);
            QCoreApplication::processEvents();
            if (dialog->wasCanceled()) {
                result.cancelled = true;
                break;
            }
        }
    }
    // The abort comes before end, which would otherwise finish the job and send it.
    if (result.cancelled) printer.abort();
    painter.end();
    if (dialog) dialog->close();
    if (!result.cancelled && result.error.isEmpty()) {
        // Reads the server's last answer on this thread, so no other call to the print server may
        // come between end and this check.
        if (const QString problem = jobProblem(printer); !problem.isEmpty())
            result.error = QStringLiteral("打印失败：") + problem;
        else if (printer.printerState() == QPrinter::Error)
            result.error = QStringLiteral("打印失败：“%1”报告错误。").arg(printerName(printer));
    }
    result.code = result.cancelled || !result.error.isEmpty() ? -1 : 1;
    return result;
}

} // namespace pf::report
