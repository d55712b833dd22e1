#pragma once
// What the workbook reader process writes on its standard output and the
// program reads back: the rows of one worksheet as texts. Shared by both
// sides, so it uses nothing but the standard library.
//
// All numbers little-endian; every item starts at an even offset, so that
// the UTF-16 texts can be viewed in place.
//   magic      8 bytes kMagic
//   sheet      u16 kSheetTag, u16 0, u32 length in UTF-16 code units, then
//              the code units: the name of the worksheet read (first, once)
//   row        u16 kRowTag, u16 field count, u32 sheet row number (1-based,
//              rising, at most kMaxRows), then per field: u32 length in
//              UTF-16 code units and the code units
//   end        u16 kEndTag, u16 0, u32 rows written
//   refusal    u16 kRefusalTag, u16 SheetRefusal, u32 0 (right after the
//              magic, in place of the sheet and its rows)
// Nothing follows the end or the refusal.
#include <cstdint>

namespace sheet_protocol {

inline constexpr char kMagic[8] = {'T', 'V', 'X', 'L', 'S', '\x02', '\0', '\0'};
inline constexpr uint16_t kRowTag = 1, kEndTag = 2, kRefusalTag = 3, kSheetTag = 4;
// No worksheet has more columns or rows than these (BIFF8: 256 and 65,536).
inline constexpr uint16_t kMaxFields = 256;
inline constexpr uint32_t kMaxRows = 65536;
// A sheet's name as stored takes at most 255 characters (Excel itself keeps to 31).
inline constexpr uint32_t kMaxSheetName = 255;

// Why a file gives no rows, as far as its reader can tell.
enum class SheetRefusal : uint16_t {
    CannotOpen = 1,  // the file cannot be read
    NotAWorkbook,    // a compound document without a workbook in it
    Damaged,         // the workbook's structure is broken
    Protected,       // encrypted with a password to open it, or in a way the reader does not know
    NoWorksheet,     // only charts or macro sheets
};

} // namespace sheet_protocol
