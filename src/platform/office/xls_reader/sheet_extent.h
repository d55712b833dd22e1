#pragma once
// The rows and columns a worksheet's DIMENSIONS record names against the
// cells that hold a value. Writers fill DIMENSIONS loosely: its first row and
// column may lie above and left of the cells (a note, a picture, a blank
// row), its last row below them, and blank cells may stand outside it. But
// no writer puts a value outside what it names: a value cell there was
// moved. Every writer writes DIMENSIONS before the cells: a sheet
// without it lost it, and with it what stood around it.
#include "platform/office/xls_reader/record.h"

#include <cstdint>

namespace xls {

class SheetExtent {
public:
    void named(const Record& dimensions, Biff biff);
    bool isNamed() const { return m_named; }
    // A record of value cells: its row, its first and last column.
    void values(uint16_t row, uint16_t firstColumn, uint16_t lastColumn)
    {
        take(m_rows, row);
        take(m_columns, firstColumn);
        take(m_columns, lastColumn);
    }
    // Why the two disagree; null when they agree.
    const char* mismatch() const;

private:
    struct Span {
        uint32_t first = UINT32_MAX, last = 0; // empty while first > last
        bool empty() const { return first > last; }
        bool holds(const Span& s) const { return s.first >= first && s.last <= last; }
    };
    static void take(Span& s, uint32_t n)
    {
        if (n < s.first) s.first = n;
        if (n > s.last) s.last = n;
    }

    bool m_named = false;
    Span m_namedRows, m_namedColumns; // as DIMENSIONS names them, last included
    Span m_rows, m_columns;           // the value cells'
};

} // namespace xls
