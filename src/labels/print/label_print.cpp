// Preview and edit mode, print and paper setup.
#include "labels/print/label_print.h"
#include "labels/common/label_window.h"
#include "labels/print/batch_run.h"
#include "labels/print/label_load.h"
#include "labels/print/run_mark.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"

#include <QString>
#include <utility>

namespace labels {

void previewMode(pf::ReportView& view, bool layoutPicture)
{
    // Answers are not looked at: a layout without p_1 still switches modes.
    view.modify(QStringLiteral("datawindow.print.preview= yes"));
    view.modify(QStringLiteral("datawindow.print.preview.Rulers= yes"));
    if (layoutPicture)
        view.modify(QStringLiteral("p_1.visible= 1"));
}

void editMode(pf::ReportView& view, bool layoutPicture)
{
    view.modify(QStringLiteral("datawindow.print.preview= no"));
    view.modify(QStringLiteral("datawindow.print.preview.Rulers= no"));
    if (layoutPicture)
        view.modify(QStringLiteral("p_1.visible= 0"));
}

namespace {

// False only when the job failed: print answers -1 both for a failed job and
// for one the user cancelled, and only a failure carries a reason.
bool printJob(pf::ReportView& view, bool hideLayoutPicture, pf::print::PrintRun* run)
{
    if (hideLayoutPicture)
        view.modify(QStringLiteral("p_1.visible= 0"));
    return view.print(true, run) != -1 || view.lastError().isEmpty();
}

// The product on the label, as the catalogue knows it: its row there, its
// 流水号 and, where the layout shows one, its 品名.
PrintedLabel labelOnShow(LabelWindow& w, qint32 row)
{
    PrintedLabel label;
    label.row = row;
    const pf::OptInt id = w.dw_1->getItemInteger(1, QStringLiteral("id"));
    label.id = id ? id : w.productId();
    label.name = w.dw_1->getItemString(1, QStringLiteral("s1")).value_or(QString()).trimmed();
    return label;
}

void printInWindow(LabelWindow& w, bool hideLayoutPicture)
{
    if (!w.batch) {
        // A single print is a run of the window's own, as a batch is: a
        // click while it waits for the print server (a second 打印, 批打,
        // 下一张) is ignored; the label on show is on its way. A click
        // during a next-label step prints the label on show once the step ends.
        if (w.running) {
            if (w.stepping)
                w.printAfterStep = true;
            return;
        }
        RunMark mark(w, RunKind::Print);
        if (!printView(*w.dw_1, hideLayoutPicture))
            w.printFailed = true;
        return;
    }
    // During a batch each label the batch puts on show prints once: at the
    // click on 打印 the batch posts for it, or at a click of the user's that
    // comes just before, on the same label. Any other click prints nothing.
    BatchRun& batch = *w.batch;
    if (!batch.due)
        return;
    const BatchRun::DueLabel due = *std::exchange(batch.due, std::nullopt);
    // A product handed to the window meanwhile (by a launcher in main01)
    // gives way to the batch's.
    if (w.productId() != due.id)
        showProductNow(w, due.id);
    batch.labels.push_back(labelOnShow(w, due.row));
    if (printJob(*w.dw_1, hideLayoutPicture, &batch.jobs))
        return;
    w.printFailed = true;
    if (batch.jobs.failure().isEmpty() && batch.refusedLabel < 0) {
        batch.refusedLabel = int(batch.labels.size()) - 1;
        batch.refusal = w.dw_1->lastError();
    }
}

} // namespace

bool printView(pf::ReportView& view, bool hideLayoutPicture)
{
    if (printJob(view, hideLayoutPicture, nullptr))
        return true;
    reportPrintFailure(view.lastError());
    return false;
}

void reportPrintFailure(QString reason)
{
    const QString prefix = QStringLiteral("打印失败：");
    if (!reason.startsWith(prefix))
        reason.prepend(prefix);
    pf::messageBox(QStringLiteral("提示信息"), reason);
}

void previewMode(LabelWindow& w) { previewMode(*w.dw_1, w.hasLayoutPicture); }
void editMode(LabelWindow& w) { editMode(*w.dw_1, w.hasLayoutPicture); }

void printLabel(LabelWindow& w) { printInWindow(w, w.hasLayoutPicture); }
void plainPrint(LabelWindow& w) { printInWindow(w, false); }

void paperSetup(LabelWindow&)
{
    // The choice belongs to the one application-wide printer; nothing to read back.
    pf::dialogs().printSetup();
}

} // namespace labels
