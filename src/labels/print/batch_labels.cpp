#include "labels/print/batch_labels.h"

#include "labels/common/product_cursor.h"

#include <algorithm>

namespace labels {

std::vector<CatalogueLabel> labelsAfterTheFirst(const ProductCursor& catalogue, qint32 count, int rowsPerLabel,
                                                const pf::OptInt& onShow)
{
    std::vector<CatalogueLabel> labels;
    qint32 row = catalogue.currentRow();
    if (row <= 0)
        return labels;
    const qint32 last = catalogue.rowCount();
    pf::OptInt shown = onShow;
    // Each label moves on a row at least, or is the last row's one: the
    // catalogue's rows bound the loop whatever the count.
    for (qint32 label = 2; label <= count; ++label) {
        const auto next = qint32(std::min<qint64>(qint64(row) + rowsPerLabel, last));
        const pf::OptInt id = catalogue.productIdAt(next);
        if (!id || (next == row && id == shown))
            break;
        labels.push_back({next, *id});
        row = next;
        shown = id;
    }
    return labels;
}

} // namespace labels
