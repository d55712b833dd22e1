#pragma once
// What the workbook reader process writes on its standard output and the
// program reads back: the rows of one worksheet as texts. Shared by both
// sides, so it uses nothing but the standard library.
//
// All numbers little-endian; every item starts at an even offset, so that
// the UTF-16 texts can be viewed in place.
//   magic      8 bytes kMagic
//   row        u16 kRowTag, u16 field count, u32 sheet row number (1-based,
//              rising), then per field: u32 length in UTF-16 code units and
//              the code units
//   end        u16 kEndTag, u16 0, u32 rows written
//   refusal    u16 kRefusalTag, u16 SheetRefusal, u32 0 (in place of rows)
// Nothing follows the end or the refusal.
#include <cstdint>

namespace sheet_protocol {

inline constexpr char kMagic[8] = {'T', 'V', 'X', 'L', 'S', '\x01', '\0', '\0'};
inline constexpr uint16_t kRowTag = 1, kEndTag = 2, kRefusalTag = 3;
// No worksheet has more columns than this (BIFF8: 256).
inline constexpr uint16_t kMaxFields = 256;

// Why a file gives no rows, as far as its reader can tell.
enum class SheetRefusal : uint16_t {
    CannotOpen = 1,  // the file cannot be read
    NotAWorkbook,    // a compound document without a workbook in it
    Damaged,         // the workbook's structure is broken
    Protected,       // encrypted with a password
    NoWorksheet,     // only charts or macro sheets
};

} // namespace sheet_protocol
