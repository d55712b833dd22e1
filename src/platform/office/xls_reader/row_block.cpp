#include "platform/office/xls_reader/row_block.h"

#include <algorithm>

namespace xls {

bool RowBlock::end()
{
    bool kept = true;
    for (const Span& cell : m_cells) {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const Span& r) { return r.row == cell.row; });
        // (Gnumeric writes a styled empty cell in a row without a ROW record.)
        kept = kept && (row == m_rows.end() || (row->first <= cell.first && cell.last < row->last));
    }
    m_rows.clear();
    m_cells.clear();
    return kept;
}

} // namespace xls
