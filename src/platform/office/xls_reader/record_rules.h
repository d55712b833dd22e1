#pragma once
// What the reader knows of the records it meets: their size where the
// format fixes it or their content tells it, and whether what they hold
// (a text, a formula) lies inside them. A record that breaks these rules
// cannot be what it says, and the workbook is taken as damaged.
//
// Only what the format makes true of every record of a type is a rule:
// where a record stands, how often, and in which order are the writer's
// choice, and Excel reads them wherever they stand. A type without a rule
// is one the reader reads over, as Excel reads over what it does not know.
#include "platform/office/xls_reader/record.h"

#include <cstdint>

namespace xls {

namespace record_type {
inline constexpr uint16_t kFormula = 0x0006, kEof = 0x000A, kFilePass = 0x002F, kDateMode = 0x0022,
                          kContinue = 0x003C, kWindow1 = 0x003D, kCodePage = 0x0042, kBoundSheet = 0x0085,
                          kMulRk = 0x00BD, kMulBlank = 0x00BE, kRString = 0x00D6, kXf = 0x00E0, kSst = 0x00FC,
                          kLabelSst = 0x00FD, kBlank = 0x0201, kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205,
                          kFormula3 = 0x0206, kString = 0x0207, kFormula4 = 0x0406, kRk = 0x027E, kFormat = 0x041E,
                          kBof = 0x0809;
}

struct SizeRange {
    uint16_t min = 0, max = 0xFFFF;
    bool holds(size_t n) const { return n >= min && n <= max; }
};

struct RecordRule {
    uint16_t type;
    SizeRange biff8, biff5;             // the sizes of its own bytes
    bool (*fits)(const Record&, Biff);  // what it holds lies inside it, where its content tells; may be null
    bool continued;                     // CONTINUE records may carry it on (never one whose size is told)
};

// The rule for a record type; null for a type the reader reads over.
const RecordRule* recordRule(uint16_t type);

} // namespace xls
