#include "labels/print/next_label_step.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "labels/print/label_load.h"

namespace labels {

void nextLabelStep(const QPointer<LabelWindow>& w)
{
    if (!yieldAlive(w))
        return;

    const qint32 rowBefore = productCursor()->currentRow();
    productCursor()->stepOn(1);
    if (!yieldAlive(w))
        return;

    const qint32 row = productCursor()->currentRow();
    const pf::OptInt id = productCursor()->productIdAt(row);
    if (row <= 0 || !id)
        return;
    // At the catalogue's last row the grid cannot move on: when the label
    // already shows that product, loading it again would only repeat it.
    if (row == rowBefore && w->productId() == id)
        return;
    loadProduct(w, *id);
}

} // namespace labels
