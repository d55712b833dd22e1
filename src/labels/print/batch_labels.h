#pragma once
// The labels a batch prints after its first one, taken from the catalogue
// once, when the batch starts. The batch keeps them: whatever is clicked in
// the catalogue or in the label window meanwhile, it prints these products,
// in this order.
#include "platform/core/values.h"

#include <vector>

namespace labels {

class ProductCursor;

struct CatalogueLabel {
    qint32 row = 0; // the catalogue row the grid shows while the label prints
    qint64 id = 0;  // 流水号
};

// From the catalogue's current row on, `rowsPerLabel` rows apart, at most
// `count - 1` labels. A row beyond the last stands for the last, which
// prints once: the batch ends where it would print the label before it again
// (the first label is `onShow`, the product the window shows). No current
// row, or a row without a usable id, ends the batch there.
std::vector<CatalogueLabel> labelsAfterTheFirst(const ProductCursor& catalogue, qint32 count, int rowsPerLabel,
                                                const pf::OptInt& onShow);

} // namespace labels
