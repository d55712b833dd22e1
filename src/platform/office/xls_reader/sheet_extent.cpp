#include "platform/office/xls_reader/sheet_extent.h"

#include "platform/office/xls_reader/little_endian.h"

namespace xls {

void SheetExtent::named(const Record& dimensions, Biff biff)
{
    // First row, last row + 1, first column, last column + 1; rows in 32 bits in Excel 97.
    const uint8_t* d = dimensions.data.data();
    const bool b8 = biff == Biff::Eight;
    const uint32_t rowEnd = b8 ? u32(d + 4) : u16(d + 2), columnEnd = u16(d + (b8 ? 10 : 6));
    m_named = true;
    m_namedRows = {b8 ? u32(d) : u16(d), rowEnd - 1};
    m_namedColumns = {u16(d + (b8 ? 8 : 4)), uint32_t(columnEnd) - 1};
    if (rowEnd == 0 || columnEnd == 0) m_namedRows = m_namedColumns = {}; // nothing named
}

const char* SheetExtent::mismatch() const
{
    if (!m_named) return "a worksheet without DIMENSIONS";
    if (m_rows.empty()) return nullptr;
    if (m_namedRows.empty() || m_namedColumns.empty()) return "a value in a worksheet that names no cells";
    if (!m_namedRows.holds(m_rows)) return "a value beyond the rows DIMENSIONS names";
    if (!m_namedColumns.holds(m_columns)) return "a value beyond the columns DIMENSIONS names";
    return nullptr;
}

} // namespace xls
