#pragma once
// The rows and columns a worksheet's DIMENSIONS record names against those
// its cells and rows take. Every writer names the rows from the first to the
// last that holds a cell or has a ROW record of its own (a height, a style,
// a hidden flag), and the columns its cells take: a sheet whose first or
// last named row has neither lost rows at that end, and a cell beyond the
// named rows or columns was moved there.
#include "platform/office/xls_reader/record.h"

#include <cstdint>

namespace xls {

class SheetExtent {
public:
    void named(const Record& dimensions, Biff biff);
    void row(uint16_t row) { take(m_rows, row); }
    void cells(uint16_t row, uint16_t firstColumn, uint16_t lastColumn)
    {
        take(m_rows, row);
        take(m_cellRows, row);
        take(m_columns, firstColumn);
        take(m_columns, lastColumn);
    }
    // Why the two disagree; null when they agree.
    const char* mismatch() const;

private:
    struct Span {
        uint32_t first = UINT32_MAX, last = 0; // empty while first > last
        bool empty() const { return first > last; }
    };
    static void take(Span& s, uint32_t n)
    {
        if (n < s.first) s.first = n;
        if (n > s.last) s.last = n;
    }

    bool m_named = false;
    Span m_namedRows, m_namedColumns; // as DIMENSIONS names them, last included
    Span m_rows, m_cellRows, m_columns;
};

} // namespace xls
