#pragma once
// The product id: how the catalogue grid names a product to other windows.
// Ids are whole 64-bit numbers from the grid's cell to the opened window and
// its SQL argument; they are never narrowed or passed through a double.
#include "platform/core/values.h"

namespace pf { class ReportView; }

namespace catalogue {

struct ProductIdParm {
    bool readable = false; // false: the grid's answer is no usable id (NaN, out of range)
    pf::OptText text;      // decimal text of the id; null when the row's id is null
};

// The grid's numeric answer for `id`, truncated toward zero, as decimal text.
ProductIdParm productIdParm(const pf::OptNumber& id);

// The id in a row of the grid; null for no row, a null id or one that is no whole number.
pf::OptInt productIdAt(const pf::ReportView& grid, long row);

// The row of the grid that holds the product with that id, or 0.
long rowOfProduct(const pf::ReportView& grid, qint64 id);

} // namespace catalogue
