#pragma once
// A block of rows as the writers that end each block with a DBCELL record
// lay it out: the block's ROW records, then its cells, each inside the
// columns its row's ROW record names. A cell whose row or column changed
// breaks that.
#include <cstdint>
#include <vector>

namespace xls {

class RowBlock {
public:
    void row(uint16_t row, uint16_t firstColumn, uint16_t columnEnd) { m_rows.push_back({row, firstColumn, columnEnd}); }
    // A cell record: its row, its (first) and last column.
    void cells(uint16_t row, uint16_t firstColumn, uint16_t lastColumn) { m_cells.push_back({row, firstColumn, lastColumn}); }
    // The block ends at its DBCELL record: whether its cells keep to it. The next block starts.
    bool end();

private:
    struct Span {
        uint16_t row, first, last; // a ROW record's last is the column after its last
    };
    std::vector<Span> m_rows, m_cells;
};

} // namespace xls
