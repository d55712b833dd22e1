#include "platform/office/xls_reader/row_block.h"

namespace xls {

void RowBlock::row(uint16_t row, uint16_t firstColumn, uint16_t columnEnd)
{
    if (m_cellsCame) end();
    m_rows.push_back({row, firstColumn, columnEnd});
}

bool RowBlock::cells(uint16_t row, uint16_t firstColumn, uint16_t lastColumn)
{
    m_cellsCame = true;
    // Cells come in order, so the rows before this one's are done with.
    while (m_next < m_rows.size() && m_rows[m_next].row < row) ++m_next;
    if (m_next == m_rows.size() || m_rows[m_next].row != row) return true;
    const Row& r = m_rows[m_next];
    return r.first <= firstColumn && lastColumn < r.end;
}

void RowBlock::end()
{
    m_rows.clear();
    m_next = 0;
    m_cellsCame = false;
}

} // namespace xls
