// The next-label command and the batch prints: both walk main01's catalogue
// grid with the next-label step; the batch prints through posted clicks on the
// window's own print button, so that each label prints before the grid moves.
// A batch's labels are one run of print jobs: still a job per label, handed to
// the printer a handful at a time. When the printer stops taking them, the
// batch names the first label not printed and goes back to it, so that the
// next batch goes on exactly there.
#include "app/globals.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "labels/print/batch_run.h"
#include "labels/print/label_print.h"
#include "labels/print/next_label_step.h"
#include "labels/print/run_mark.h"
#include "platform/core/values.h"
#include "platform/runtime/events.h"
#include <algorithm>
#include <limits>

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

void printLabels(const QPointer<LabelWindow>& win, qint32 count, int rowsPerStep)
{
    pf::yield();
    if (!win || !win->isOpen())
        return;
    win->printButton->postClick();

    for (qint64 na = 2; na <= count; ++na) {
        // The step's first yield prints the previous label; after a failed job
        // (reported there) printing on would only fail again.
        if (nextLabelStep(win, rowsPerStep, true) != StepResult::Loaded)
            return;
        win->printButton->postClick();
    }
    // The last label prints within the run too.
    pf::yield();
}

// The catalogue back on the row of the first label not printed, and the
// label window showing its product again.
void goBackToFirstNotPrinted(const QPointer<LabelWindow>& w, const PrintedLabel& label)
{
    if (productCursor() && label.row > 0)
        productCursor()->goBackTo(label.row);
    if (!w || !w->isOpen())
        return;
    w->takeProduct(label.id);
    w->dw_1->setTransObject(sqlca);
    w->dw_1->retrieve(label.id ? QVariant(*label.id) : QVariant());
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
    RunMark mark(w);
    nextLabelStep(QPointer<LabelWindow>(&w), 1);
}

void batchPrint(LabelWindow& w, int rowsPerStep)
{
    if (w.running)
        return;
    // Never more labels than the catalogue has products; at least the one on show.
    const qint32 limit = productCursor() ? productCursor()->productCount() : 0;
    const qint32 count = std::min(batchCount(w), limit);

    RunMark mark(w);
    w.printFailed = false;
    QPointer<LabelWindow> win(&w);
    BatchRun run;
    w.batch = &run;
    printLabels(win, count, rowsPerStep);
    // The labels still held go out now; a refusal is told once, here. (The
    // windows go on meanwhile; a second batch of this window, or a print of
    // the label on show, is ignored.)
    run.handingOut = true;
    QString failure = run.jobs.finish();
    // Clicks that came while the batch waited and are still queued run now,
    // while the window still counts them as the batch's: its own commands
    // ignore them, and the grid goes back only after a next-row click among
    // them. Left for later, they would move on from where the batch stopped.
    pf::yield();
    if (win)
        win->batch = nullptr;
    int first = run.jobs.firstRefused();
    if (failure.isEmpty()) {
        failure = run.refusal;
        first = run.refusedLabel;
    }
    if (failure.isEmpty())
        return;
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
