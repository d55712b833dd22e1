#pragma once
// What each kind of record may be: the record types a workbook stream holds,
// the size of those whose size is fixed, where each may stand, and whether
// CONTINUE records may carry its data on. A record that breaks these rules
// cannot be what it says, and the workbook is taken as damaged: a changed
// length or type byte shows up this way, where the values inside a record
// can only be taken as they stand.
#include "platform/office/xls_reader/record.h"

#include <cstdint>

namespace xls {

namespace record_type {
inline constexpr uint16_t kFormula = 0x0006, kEof = 0x000A, kFilePass = 0x002F, kDateMode = 0x0022,
                          kContinue = 0x003C, kWindow1 = 0x003D, kCodePage = 0x0042, kBoundSheet = 0x0085,
                          kMulRk = 0x00BD, kMulBlank = 0x00BE, kRString = 0x00D6, kXf = 0x00E0, kSst = 0x00FC,
                          kLabelSst = 0x00FD, kDbCell = 0x00D7, kDimensions = 0x0200, kBlank = 0x0201, kNumber = 0x0203,
                          kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207, kRow = 0x0208, kArray = 0x0221,
                          kTable = 0x0236, kRk = 0x027E, kFormat = 0x041E, kSharedFormula = 0x04BC,
                          kSharedFormula5 = 0x00BC, kBof = 0x0809;
}

// Where a record may stand: in the workbook's globals, or in a worksheet
// before its cells, among them (its cell table: rows, cells and what
// belongs to them, in one run), or after them.
enum Place : uint8_t { kGlobals = 1, kSheetHead = 2, kCellTable = 4, kSheetTail = 8 };

struct SizeRange {
    uint16_t min = 0, max = 0xFFFF;
    bool holds(size_t n) const { return n >= min && n <= max; }
};

struct RecordRule {
    uint16_t type;
    uint8_t places;             // Place bits
    bool continued;             // CONTINUE records may follow it
    SizeRange biff8, biff5;     // the sizes of its own bytes
    bool (*fits)(const Record&, Biff); // its content agrees with its size, where the content tells; may be null
    bool once = false;          // at most one in its substream
    bool inOneRun = false;      // all of its kind stand together, one after the other
    uint16_t after = 0;         // it stands right after a record of this type only (0: anywhere)
};

// The rule for a record type; null for a type that no workbook holds.
const RecordRule* recordRule(uint16_t type);

} // namespace xls
