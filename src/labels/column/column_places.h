#pragma once
// The places of the column-label windows' controls: one table for the five
// windows, read by the sheet each window shows, in that window's creation
// order.
#include "platform/runtime/control_table.h"

#include <vector>

namespace labels {

// The windows' designs: four across (w_110, w_111), three (w_109), two
// (w_108), one (w_107).
enum class Sheet { Four, Three, Two, One };

// The three buttons whose names differ between the windows.
struct ColumnNames {
    const char* filter = "cb_17";   // "查"
    const char* bold = "cb_11";     // "粗体"
    const char* preview = "cb_9";   // "预览模式"
};

std::vector<pf::Position> columnPositions(Sheet sheet, const ColumnNames& names);

} // namespace labels
