#include "labels/print/next_label_step.h"
#include "app/globals.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/events.h"

namespace labels {

namespace {

bool alive(const QPointer<LabelWindow>& w)
{
    return w && w->isOpen() && productCursor();
}

// Let queued events run (earlier print clicks, the next-row clicks, the user's
// input); false when the window or main01 closed meanwhile.
bool yieldAlive(const QPointer<LabelWindow>& w)
{
    pf::yield();
    return alive(w);
}

} // namespace

StepResult nextLabelStep(const QPointer<LabelWindow>& w, int rowsPerStep,
                         bool stopOnPrintFailure)
{
    if (!yieldAlive(w))
        return StepResult::Gone;
    if (stopOnPrintFailure && w->printFailed)
        return StepResult::End;

    const qint32 rowBefore = productCursor()->currentRow();
    productCursor()->stepOn(rowsPerStep);
    if (!yieldAlive(w))
        return StepResult::Gone;

    const qint32 row = productCursor()->currentRow();
    if (row <= 0)
        return StepResult::End;
    const pf::OptInt id = productCursor()->currentProductId();
    if (!id)
        return StepResult::End;
    // At the catalogue's last row the grid cannot move on: when the label
    // already shows that product, loading it again would only repeat it.
    if (row == rowBefore && w->productId() == id)
        return StepResult::End;

    if (!yieldAlive(w))
        return StepResult::Gone;
    w->takeProduct(id);
    if (!yieldAlive(w))
        return StepResult::Gone;
    w->dw_1->setTransObject(sqlca);
    if (!yieldAlive(w))
        return StepResult::Gone;
    w->dw_1->retrieve(QVariant(*id));
    if (!yieldAlive(w))
        return StepResult::Gone;
    w->dw_1->setFocus();
    if (!yieldAlive(w))
        return StepResult::Gone;
    w->dw_1->setRedraw(true);
    if (!yieldAlive(w))
        return StepResult::Gone;
    return StepResult::Loaded;
}

} // namespace labels
