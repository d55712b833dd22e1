#pragma once
// The rows of a cell table that comes in blocks: each block's ROW records,
// then their cells, the values in the sheet's order; the block ends in a
// DBCELL record, or, where a writer ends none, at the next ROW record. A
// ROW record names the columns its row's cells take, and no writer puts a
// value outside them: a value there was moved. Where blocks end in DBCELL
// records (Excel, Gnumeric, Apache POI, JExcelApi), a block's ROW records
// come before its cells, and every row with a value has one: a ROW record
// among the cells was a cell, and a value in a row without one was moved
// there. Elsewhere ROW records may follow the cells and rows may have none
// (xlwt writes those of empty rows last, xlgen numbers its own). Blank
// cells may stand anywhere (Gnumeric writes styled ones in rows without a
// ROW record, the Ruby spreadsheet gem left of the columns its rows name).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

class RowBlock {
public:
    // A ROW record: its row, its first column and the column after its last.
    void row(uint16_t row, uint16_t firstColumn, uint16_t columnEnd);
    // A cell record: its row, its (first) and last column, and whether it
    // holds values (values come in the sheet's order). False for values
    // outside the columns their row's ROW record names.
    bool cells(uint16_t row, uint16_t firstColumn, uint16_t lastColumn, bool values)
    {
        m_cellsCame = true;
        if (!values) return true;
        if (row != m_currentRow) findRow(row);
        return m_currentFirst <= firstColumn && lastColumn < m_currentEnd;
    }
    // A DBCELL record ends the block: why it is not one as those writers
    // lay it out; null when it is. The next block starts.
    const char* end();

private:
    struct Row {
        uint16_t row, first, end;
    };
    void restart();
    void findRow(uint16_t row);

    std::vector<Row> m_rows;        // the block's ROW records
    size_t m_next = 0;              // the first of them a cell may still belong to
    uint32_t m_currentRow = UINT32_MAX;           // the last value's row (none yet)
    uint16_t m_currentFirst = 0, m_currentEnd = 0; // and the columns its values may take
    bool m_cellsCame = false;       // cells since the block's ROW records
    bool m_rowAmongCells = false;   // a ROW record after cells, since the last DBCELL record
    bool m_valueWithoutRow = false; // a value in a row without a ROW record, since then
};

} // namespace xls
