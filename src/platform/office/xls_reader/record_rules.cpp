#include "platform/office/xls_reader/record_rules.h"

#include "platform/office/xls_reader/formula_size.h"
#include "platform/office/xls_reader/little_endian.h"

#include <array>
#include <iterator>

namespace xls {

namespace {
constexpr SizeRange kAny{};
constexpr SizeRange kNever{1, 0};
constexpr SizeRange is(uint16_t n) { return {n, n}; }
constexpr SizeRange atLeast(uint16_t n) { return {n, 0xFFFF}; }

// Records whose content tells their size. All of them stand in one record.
size_t sizeOf(const Record& r) { return r.data.size(); }
const uint8_t* at(const Record& r) { return r.data.data(); }

// A row's cells from a first to a last column: a number (6 bytes) or a
// format (2 bytes) each.
template <size_t kEach>
bool cellRunFits(const Record& r, Biff)
{
    const size_t n = sizeOf(r);
    if (n < 6 + kEach || (n - 6) % kEach != 0) return false;
    const size_t first = u16(at(r) + 2), last = u16(at(r) + n - 2);
    return last >= first && last - first + 1 == (n - 6) / kEach;
}

// A formula's parsed expression, its length at `lengthAt`, and the data
// its tokens keep after it fill the record.
template <size_t kLengthAt>
bool expressionFits(const Record& r, Biff biff)
{
    const size_t n = sizeOf(r), from = kLengthAt + 2;
    if (n < from || from + u16(at(r) + kLengthAt) > n) return false;
    const size_t length = u16(at(r) + kLengthAt);
    return formulaFits(r.data.subspan(from, length), r.data.subspan(from + length), biff) != FormulaFit::Broken;
}

// The end of a block of rows: where the block starts, then where each row's
// cells start.
bool dbCellFits(const Record& r, Biff) { return sizeOf(r) >= 4 && (sizeOf(r) - 4) % 2 == 0; }

constexpr RecordRule rule(uint16_t type, uint8_t places, SizeRange biff8, SizeRange biff5,
                          bool (*fits)(const Record&, Biff) = nullptr, bool continued = false)
{
    return {type, places, continued, biff8, biff5, fits};
}
constexpr RecordRule fixed(uint16_t type, uint8_t places, uint16_t size) { return rule(type, places, is(size), is(size)); }
constexpr RecordRule once(RecordRule r)
{
    r.once = true;
    return r;
}
constexpr RecordRule continued(uint16_t type, uint8_t places) { return rule(type, places, kAny, kAny, nullptr, true); }

// Sizes as Excel writes them, widened where other writers differ
// (LibreOffice writes BOOLERR with a ninth byte).
constexpr RecordRule kRules[] = {
    // The cell table: rows, cells and what belongs to a formula.
    rule(0x0006, kCellTable, atLeast(22), atLeast(22), expressionFits<20>), // FORMULA
    fixed(0x0201, kCellTable, 6),                                           // BLANK
    fixed(0x0203, kCellTable, 14),                                          // NUMBER
    continued(0x0204, kCellTable),                                          // LABEL, its text read whole
    rule(0x0205, kCellTable, {8, 9}, is(8)),                                // BOOLERR
    continued(0x0207, kCellTable),                                          // STRING, a formula's text
    fixed(0x0208, kCellTable, 16),                                          // ROW
    fixed(0x027E, kCellTable, 10),                                          // RK
    rule(0x00BD, kCellTable, kAny, kAny, cellRunFits<6>),                   // MULRK
    rule(0x00BE, kCellTable, kAny, kAny, cellRunFits<2>),                   // MULBLANK
    rule(0x00FD, kCellTable, is(10), kNever),                               // LABELSST
    continued(0x00D6, kCellTable),                                          // RSTRING
    rule(0x04BC, kCellTable, kAny, kAny, expressionFits<8>),                // SHRFMLA
    rule(0x00BC, kCellTable, kAny, kAny, expressionFits<8>),                // SHRFMLA (Excel 5)
    rule(0x0221, kCellTable, kAny, kAny, expressionFits<12>),               // ARRAY
    rule(0x0236, kCellTable, is(16), kAny),                                 // TABLE
    rule(0x00D7, kCellTable, kAny, kAny, dbCellFits),                       // DBCELL
    // What the cells are read by.
    once(rule(0x0200, kSheet, is(14), is(10))),                             // DIMENSIONS
    rule(0x0085, kGlobals, kAny, kAny),                                     // BOUNDSHEET, read whole
    once(rule(0x00FC, kGlobals, kAny, kNever)),                             // SST, read whole
    rule(0x00E0, kGlobals, is(20), is(16)),                                 // XF
    rule(0x041E, kGlobals, kAny, kAny),                                     // FORMAT, read whole
    once(fixed(0x0022, kGlobals, 2)), once(fixed(0x0042, kGlobals, 2)),     // DATEMODE, CODEPAGE
    rule(0x002F, kGlobals, kAny, kAny),                                     // FILEPASS
    fixed(0x003D, kGlobals | kSheet, 18),                                   // WINDOW1 (Excel 95 writes one in each sheet too)
    fixed(0x000A, kGlobals | kSheet, 0),                                    // EOF
    rule(0x0809, kGlobals | kSheet, is(16), {8, 16}),                       // BOF
    rule(0x003C, kGlobals | kSheet, kAny, kAny),                            // CONTINUE
};

// The rules by type, found in one step: the number of a type's rule, 0 for none.
constexpr auto kIndex = [] {
    static_assert(std::size(kRules) < 0xFF);
    std::array<uint8_t, 0x10000> index{};
    for (size_t i = 0; i < std::size(kRules); ++i) index[kRules[i].type] = uint8_t(i + 1);
    return index;
}();
} // namespace

const RecordRule* recordRule(uint16_t type)
{
    const uint8_t i = kIndex[type];
    return i ? &kRules[i - 1] : nullptr;
}

} // namespace xls
