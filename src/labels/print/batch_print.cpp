// The next-label command and the batch prints: both walk main01's catalogue
// grid with the next-label step; the batch prints through posted clicks on the
// window's own print button, so that each label prints before the grid moves.
// A batch's labels are one run of print jobs: still a job per label, handed to
// the printer a handful at a time.
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "labels/print/label_print.h"
#include "labels/print/next_label_step.h"
#include "platform/core/values.h"
#include "platform/report/view/job_run.h"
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
    pf::report::JobRun jobs;
    printLabels(win, count, rowsPerStep);
    // A refusal found while handing out the last jobs has not been told yet.
    if (const QString failure = jobs.finish(); !failure.isEmpty()) {
        if (win)
            win->printFailed = true;
        reportPrintFailure(failure);
    }
}

} // namespace labels
