#pragma once
// A block of rows where the cell table comes in blocks: the block's ROW
// records, then its cells in the sheet's order, the block ended by a DBCELL
// record or by the next ROW record. A ROW record names the columns its row's
// cells take, and no writer puts a value outside them: a value there was
// moved. A row may have no ROW record (writers leave out plain rows), and
// blank cells may stand outside the columns (the Ruby spreadsheet gem
// writes them left of its table).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

class RowBlock {
public:
    // A ROW record: its row, its first column and the column after its last.
    void row(uint16_t row, uint16_t firstColumn, uint16_t columnEnd);
    // A cell record, in the sheet's order: whether its cells stand inside the
    // columns their row's ROW record names, or their row has none.
    bool cells(uint16_t row, uint16_t firstColumn, uint16_t lastColumn);
    // A DBCELL record: the next block starts.
    void end();

private:
    struct Row {
        uint16_t row, first, end;
    };
    std::vector<Row> m_rows;  // the block's ROW records
    size_t m_next = 0;        // the first of them a cell may still belong to
    bool m_cellsCame = false; // cells since its ROW records
};

} // namespace xls
