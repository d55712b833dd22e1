// The next-label command and the batch prints. The next-label command steps
// main01's catalogue grid on a row and loads its product. A batch takes the
// products it prints from the grid once, as it starts, and keeps them: each
// further label loads the next of them and moves the grid to its row to show
// how far the batch is, so that nothing clicked in main01 or in the label
// window meanwhile changes what prints. Each label prints through a posted
// click on the window's own print button, so that it prints before the next
// one loads.
// A batch's labels are one run of print jobs: still a job per label, handed to
// the printer a handful at a time. When the printer stops taking them, the
// batch names the first label not printed and goes back to it, so that the
// next batch goes on exactly there.
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "labels/print/batch_labels.h"
#include "labels/print/batch_run.h"
#include "labels/print/label_load.h"
#include "labels/print/label_print.h"
#include "labels/print/next_label_step.h"
#include "labels/print/run_mark.h"
#include "platform/core/values.h"
#include "platform/runtime/events.h"
#include <algorithm>
#include <limits>
#include <utility>

namespace labels {

namespace {

// The batch count box as a 32-bit number; any text that is no whole number counts 0.
qint32 batchCount(const LabelWindow& w)
{
    const pf::OptInt n = pf::textToInteger(w.sle_2->text());
    const qint64 v = n.value_or(0);
    return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

// The label on show is the batch's label of that catalogue row: print it.
void askToPrint(LabelWindow& w, BatchRun& run, qint32 row, const pf::OptInt& id)
{
    run.due = BatchRun::DueLabel{row, id};
    w.printButton->postClick();
}

void printLabels(const QPointer<LabelWindow>& win, BatchRun& run, qint32 firstRow,
                 const std::vector<CatalogueLabel>& further)
{
    pf::yield();
    if (!win || !win->isOpen())
        return;
    askToPrint(*win, run, firstRow, win->productId());

    for (const CatalogueLabel& label : further) {
        // The yield prints the previous label; after a failed job (reported
        // there) printing on would only fail again.
        if (!yieldAlive(win) || win->printFailed)
            return;
        productCursor()->showRow(label.row);
        if (!loadProduct(win, label.id))
            return;
        askToPrint(*win, run, label.row, label.id);
    }
    // The last label prints within the run too.
    pf::yield();
}

// The catalogue back on the row of the first label not printed, and the
// label window showing its product again.
void goBackToFirstNotPrinted(const QPointer<LabelWindow>& w, const PrintedLabel& label)
{
    if (productCursor() && label.row > 0)
        productCursor()->showRow(label.row);
    if (w && w->isOpen())
        showProductNow(*w, label.id);
}

QString whereItStopped(int printed, int first, const PrintedLabel& label)
{
    // 流水号 and 品名 where the label shows them, else the label's place in the batch.
    QString product = label.id ? QStringLiteral("流水号 %1 ").arg(*label.id) : QStringLiteral("第 %1 张").arg(first + 1);
    if (label.id && !label.name.isEmpty())
        product = QStringLiteral("流水号 %1（%2）").arg(*label.id).arg(label.name);
    return QStringLiteral("已打印 %1 张，从%2起没有打印。").arg(printed).arg(product);
}

} // namespace

void nextLabel(LabelWindow& w)
{
    if (w.running)
        return;
    // Only while the batch count is below the number of products.
    if (!productCursor() || batchCount(w) >= productCursor()->productCount())
        return;
    QPointer<LabelWindow> win(&w);
    {
        RunMark mark(w, RunKind::NextLabel);
        nextLabelStep(win);
    }
    // A click on 打印 during the step prints the label now on show.
    if (win && win->isOpen() && std::exchange(win->printAfterStep, false))
        win->printButton->click();
}

void batchPrint(LabelWindow& w, int rowsPerLabel)
{
    if (w.running)
        return;
    // Never more labels than the catalogue has products; at least the one on show.
    const ProductCursor* catalogue = productCursor();
    const qint32 count = std::min(batchCount(w), catalogue ? catalogue->productCount() : 0);
    const qint32 firstRow = catalogue ? catalogue->currentRow() : 0;
    const std::vector<CatalogueLabel> further =
        catalogue ? labelsAfterTheFirst(*catalogue, count, rowsPerLabel, w.productId())
                  : std::vector<CatalogueLabel>();

    RunMark mark(w, RunKind::Batch);
    w.printFailed = false;
    QPointer<LabelWindow> win(&w);
    BatchRun run;
    w.batch = &run;
    printLabels(win, run, firstRow, further);
    // The labels still held go out now; a refusal is told once, here. (The
    // windows go on meanwhile; a second batch of this window, or a print of
    // the label on show, is ignored.)
    run.handingOut = true;
    QString failure = run.jobs.finish();
    // Clicks that came while the batch waited and are still queued run now,
    // while the window still counts them as the batch's: its own commands
    // ignore them, and the grid is put back after those in main01. Left for
    // later, they would move on from where the batch ended.
    pf::yield();
    if (win)
        win->batch = nullptr;
    int first = run.jobs.firstRefused();
    if (failure.isEmpty()) {
        failure = run.refusal;
        first = run.refusedLabel;
    }
    if (failure.isEmpty()) {
        // The grid stands on the last label, whatever was clicked in main01.
        if (productCursor() && !run.labels.empty() && run.labels.back().row > 0)
            productCursor()->showRow(run.labels.back().row);
        return;
    }
    if (win)
        win->printFailed = true;
    if (first >= 0 && size_t(first) < run.labels.size()) {
        const PrintedLabel& label = run.labels[size_t(first)];
        goBackToFirstNotPrinted(win, label);
        failure += whereItStopped(run.jobs.printed(), first, label);
    }
    reportPrintFailure(failure);
}

} // namespace labels
