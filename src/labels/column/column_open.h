#pragma once
// The open of the column-label windows: load the window's layout, retrieve the
// sheet for the window's product, keep the product id (st_1) and the
// catalogue row number (st_2, copied into the batch count sle_2), and show
// the layout's band height in sle_3.
#include "platform/core/values.h"

class ColumnLabelWindow;

namespace labels {

void columnLabelOpen(ColumnLabelWindow& w);

// A launcher hands the open window a newly chosen product: the sheet is read
// for it, keeping the layout and the user's unsaved adjustments.
void columnLabelShowProduct(ColumnLabelWindow& w, const pf::OptText& parm);

} // namespace labels
