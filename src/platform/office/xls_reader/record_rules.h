#pragma once
// What the reader knows of the records it meets: where each may stand, its
// size where that is fixed, whether its content fills it, and, in the cell
// table, whether CONTINUE records may carry it on (a record of a fixed size
// never goes on in one). A record that breaks these rules cannot be what it
// says, and the workbook is taken as damaged.
//
// The rules are strict where a changed byte could lose or move rows (the
// cell table, and the few records the cells are read by) and say nothing of
// the rest: writers differ there, each Excel version adds records, and Excel
// reads over what it does not know. A type without a rule is such a record.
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

// Where a record may stand: in the workbook's globals, in a worksheet, or
// in a worksheet's cell table (rows, cells and what belongs to them, one
// run of records); some may stand among the cells without being part of
// them (writers that stream cells put a merged range or a link right
// after its cells).
enum Place : uint8_t { kGlobals = 1, kSheet = 2, kCellTable = 4, kAmongCells = 8 };

struct SizeRange {
    uint16_t min = 0, max = 0xFFFF;
    bool holds(size_t n) const { return n >= min && n <= max; }
};

struct RecordRule {
    uint16_t type;
    uint8_t places;                     // Place bits
    bool continued;                     // in the cell table: CONTINUE records may follow it
    SizeRange biff8, biff5;             // the sizes of its own bytes
    bool (*fits)(const Record&, Biff);  // its content agrees with its size, where the content tells; may be null
    bool once = false;                  // at most one in its substream
};

// The rule for a record type; null for a type the reader reads over.
const RecordRule* recordRule(uint16_t type);

} // namespace xls
