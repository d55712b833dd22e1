#include "platform/office/xls_reader/row_block.h"

namespace xls {

void RowBlock::restart()
{
    m_rows.clear();
    m_next = 0;
    m_cellsCame = false;
    m_currentRow = UINT32_MAX;
}

// Values come in order, so the rows before this one's are done with. A row
// without a ROW record may take any column.
void RowBlock::findRow(uint16_t row)
{
    while (m_next < m_rows.size() && m_rows[m_next].row < row) ++m_next;
    m_currentRow = row;
    if (m_next < m_rows.size() && m_rows[m_next].row == row) {
        m_currentFirst = m_rows[m_next].first, m_currentEnd = m_rows[m_next].end;
        return;
    }
    m_valueWithoutRow = true;
    m_currentFirst = 0, m_currentEnd = UINT16_MAX;
}

void RowBlock::row(uint16_t row, uint16_t firstColumn, uint16_t columnEnd)
{
    if (m_cellsCame) {
        m_rowAmongCells = true;
        restart();
    }
    m_rows.push_back({row, firstColumn, columnEnd});
}

const char* RowBlock::end()
{
    const char* why = m_rowAmongCells     ? "a ROW record among the cells of its block"
                      : m_valueWithoutRow ? "a value in a row without a ROW record in its block"
                                          : nullptr;
    restart();
    m_rowAmongCells = m_valueWithoutRow = false;
    return why;
}

} // namespace xls
