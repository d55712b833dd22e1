#include "platform/print/report_print.h"

#include "platform/report/layout/layout.h"
#include "platform/report/render/flow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace pf::print {

namespace {

bool g_printing = false;

// The printer as the job sets it (the layout's paper, its document name),
// and as it was again afterwards.
struct PrinterState {
    explicit PrinterState(QPrinter& p) : printer(p), layout(p.pageLayout()), fullPage(p.fullPage()),
                                         docName(p.docName()) {}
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

// The cancel dialog of a long job: shown once the job has run a while; its
// "取消" stops the job after the page being drawn.
class CancelDialog {
public:
    CancelDialog(QWidget* parent, int afterMs) : m_parent(parent), m_afterMs(afterMs) { m_clock.start(); }
    ~CancelDialog()
    {
        if (m_dialog) m_dialog->close();
    }

    bool goOn(int page, int pages)
    {
        if (m_clock.elapsed() < m_afterMs) return true;
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在打印…"), QStringLiteral("取消"), 0,
                                                         pages, m_parent);
            m_dialog->setWindowTitle(QStringLiteral("打印"));
            m_dialog->setWindowModality(Qt::NonModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->show();
        }
        m_dialog->setValue(page);
        QCoreApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

private:
    QWidget* m_parent;
    int m_afterMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

PrintResult printReport(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
                        QPrinter& printer, PrintRun* run, bool showCancelDialog, QWidget* dialogParent,
                        int dialogAfterMs)
{
    PrintResult result;
    // The cancel dialog lets events run: a print started meanwhile waits for none.
    if (g_printing) {
        result.code = -1;
        result.error = QStringLiteral("打印失败：另一个打印任务正在进行。");
        return result;
    }
    g_printing = true;
    struct Reset { ~Reset() { g_printing = false; } } reset;

    PrinterState saved(printer);
    report::applyPaper(layout, printer);
    printer.setFullPage(true); // the layout's own margins place the content
    printer.setDocName(layout.print.documentName.isEmpty() ? QStringLiteral("Tivoma") : layout.print.documentName);

    CancelDialog dialog(dialogParent, dialogAfterMs);
    PageProgress progress;
    if (showCancelDialog) progress = [&dialog](int page, int pages) { return dialog.goOn(page, pages); };

    if (run) return run->add(layout, store, layoutDir, printer, progress);
    PrintRun single;
    result = single.add(layout, store, layoutDir, printer, progress);
    if (const QString failure = single.finish(); result.code == 1 && !failure.isEmpty()) {
        result.code = -1;
        result.error = failure;
    }
    return result;
}

} // namespace pf::print
