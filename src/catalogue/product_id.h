#pragma once
// The product id parameter: the text through which a window is told which
// product to show. Ids are whole 64-bit numbers from the grid to the opened
// window; they are never narrowed on the way.
#include "platform/core/values.h"

namespace catalogue {

struct ProductIdParm {
    bool readable = false; // false: the grid's answer is no usable id (NaN, out of range)
    pf::OptText text;      // decimal text of the id; null when the row's id is null
};

// The grid's numeric answer for `id`, truncated toward zero, as decimal text.
ProductIdParm productIdParm(const pf::OptNumber& id);

} // namespace catalogue
