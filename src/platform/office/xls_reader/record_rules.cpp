#include "platform/office/xls_reader/record_rules.h"

#include "platform/office/xls_reader/formula_size.h"
#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_text.h"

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

// A row's flags, whose high byte holds one bit, always set (Excel 95 on).
bool rowFits(const Record& r, Biff) { return at(r)[13] == 0x01; }

// Entries of a size after a head, however many.
bool repeatsFit(const Record& r, size_t head, size_t each) { return sizeOf(r) >= head && (sizeOf(r) - head) % each == 0; }
// The end of a block of rows: where the block starts, then where each row's cells start.
bool dbCellFits(const Record& r, Biff) { return repeatsFit(r, 4, 2); }
bool tabIdFits(const Record& r, Biff) { return repeatsFit(r, 0, 2); }
bool indexFits(const Record& r, Biff biff) { return repeatsFit(r, biff == Biff::Eight ? 16 : 12, 4); }

// A count, then that many entries of a size.
template <size_t kHead, size_t kEach, size_t kCountAt = 0>
bool countedFits(const Record& r, Biff)
{
    return sizeOf(r) >= kHead && sizeOf(r) == kHead + kEach * size_t(u16(at(r) + kCountAt));
}
bool pageBreaksFit(const Record& r, Biff biff)
{
    return sizeOf(r) >= 2 && sizeOf(r) == 2 + (biff == Biff::Eight ? 6 : 2) * size_t(u16(at(r)));
}

// A text that fills the record from `from` on: BIFF8 with its length in
// `lengthBytes`, BIFF5 with its length in one byte.
bool textFills(const Record& r, Biff biff, size_t from, int lengthBytes)
{
    if (sizeOf(r) < from) return false;
    RecordReader in(r);
    in.take(from);
    std::u16string text;
    CodePage none;
    const bool read = biff == Biff::Eight ? readUnicodeText(in, lengthBytes, ContinuedChars::AfterOptionByte, text)
                                          : readByteText(in, 1, none, text);
    return read && in.done();
}
bool headerFits(const Record& r, Biff biff) { return sizeOf(r) == 0 || textFills(r, biff, 0, 2); }
bool fontFits(const Record& r, Biff biff) { return textFills(r, biff, 14, 1); }
bool styleFits(const Record& r, Biff biff)
{
    if (sizeOf(r) < 2) return false;
    return (u16(at(r)) & 0x8000) ? sizeOf(r) == 4 : textFills(r, biff, 2, 2); // built in, or named
}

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

constexpr uint8_t kAnywhere = kGlobals | kSheet; // but among the cells

// Sizes as Excel writes them, widened where other writers differ
// (LibreOffice writes BOOLERR with a ninth byte; COLINFO comes with 10 to
// 12 bytes). A record of a fixed size, or whose content tells its size, is
// held to it wherever it stands: a changed length shows there, before the
// records after it are read from the wrong place.
constexpr RecordRule kRules[] = {
    // The cell table: rows, cells and what belongs to a formula.
    rule(0x0006, kCellTable, atLeast(22), atLeast(22), expressionFits<20>), // FORMULA
    fixed(0x0201, kCellTable, 6),                                           // BLANK
    fixed(0x0203, kCellTable, 14),                                          // NUMBER
    continued(0x0204, kCellTable),                                          // LABEL, its text read whole
    rule(0x0205, kCellTable, {8, 9}, is(8)),                                // BOOLERR
    continued(0x0207, kCellTable),                                          // STRING, a formula's text
    rule(0x0208, kCellTable, is(16), is(16), rowFits),                      // ROW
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
    // Streamed among the cells by some writers.
    rule(0x00E5, kSheet | kAmongCells, kAny, kAny, countedFits<2, 8>),      // MERGECELLS
    continued(0x01B8, kSheet | kAmongCells),                                // HLINK
    // What the cells are read by.
    once(rule(0x0200, kSheet, is(14), is(10))),                             // DIMENSIONS
    rule(0x0085, kGlobals, kAny, kAny),                                     // BOUNDSHEET, read whole
    once(rule(0x00FC, kGlobals, kAny, kNever)),                             // SST, read whole
    rule(0x00E0, kGlobals, is(20), is(16)),                                 // XF
    rule(0x041E, kGlobals, kAny, kAny),                                     // FORMAT, read whole
    once(fixed(0x0022, kGlobals, 2)), once(fixed(0x0042, kGlobals, 2)),     // DATEMODE, CODEPAGE
    rule(0x002F, kGlobals, kAny, kAny),                                     // FILEPASS
    fixed(0x003D, kAnywhere, 18),                                           // WINDOW1 (Excel 95 writes one in each sheet too)
    fixed(0x000A, kAnywhere, 0),                                            // EOF
    rule(0x0809, kAnywhere, is(16), {8, 16}),                               // BOF
    rule(0x003C, kAnywhere, kAny, kAny),                                    // CONTINUE
    // Records of a size of their own, wherever they stand.
    rule(0x020B, kAnywhere, kAny, kAny, indexFits),                         // INDEX
    fixed(0x000C, kAnywhere, 2), fixed(0x000D, kAnywhere, 2),               // CALCCOUNT, CALCMODE
    fixed(0x000F, kAnywhere, 2), fixed(0x0010, kAnywhere, 8),               // REFMODE, DELTA
    fixed(0x0011, kAnywhere, 2), fixed(0x005F, kAnywhere, 2),               // ITERATION, SAVERECALC
    fixed(0x002A, kAnywhere, 2), fixed(0x002B, kAnywhere, 2),               // PRINTHEADERS, PRINTGRIDLINES
    fixed(0x0082, kAnywhere, 2), fixed(0x0080, kAnywhere, 8),               // GRIDSET, GUTS
    fixed(0x0225, kAnywhere, 4), fixed(0x0081, kAnywhere, 2),               // DEFAULTROWHEIGHT, WSBOOL
    rule(0x001A, kAnywhere, kAny, kAny, pageBreaksFit),                     // VERTICALPAGEBREAKS
    rule(0x001B, kAnywhere, kAny, kAny, pageBreaksFit),                     // HORIZONTALPAGEBREAKS
    rule(0x0014, kAnywhere, kAny, kAny, headerFits),                        // HEADER
    rule(0x0015, kAnywhere, kAny, kAny, headerFits),                        // FOOTER
    fixed(0x0083, kAnywhere, 2), fixed(0x0084, kAnywhere, 2),               // HCENTER, VCENTER
    fixed(0x0026, kAnywhere, 8), fixed(0x0027, kAnywhere, 8),               // LEFTMARGIN, RIGHTMARGIN
    fixed(0x0028, kAnywhere, 8), fixed(0x0029, kAnywhere, 8),               // TOPMARGIN, BOTTOMMARGIN
    fixed(0x00A1, kAnywhere, 34),                                           // SETUP
    fixed(0x0055, kAnywhere, 2),                                            // DEFCOLWIDTH
    rule(0x007D, kAnywhere, {10, 12}, {10, 12}),                            // COLINFO
    rule(0x023E, kAnywhere, is(18), is(10)),                                // WINDOW2
    rule(0x001D, kAnywhere, kAny, kAny, countedFits<9, 6, 7>),              // SELECTION: the active cell, then its ranges
    fixed(0x00A0, kAnywhere, 4),                                            // SCL
    rule(0x0031, kAnywhere, kAny, kAny, fontFits),                          // FONT
    rule(0x0293, kAnywhere, kAny, kAny, styleFits),                         // STYLE
    rule(0x0092, kAnywhere, kAny, kAny, countedFits<2, 4>),                 // PALETTE
    fixed(0x0160, kAnywhere, 2), fixed(0x00DA, kAnywhere, 2),               // USESELFS, BOOKBOOL
    rule(0x013D, kAnywhere, kAny, kAny, tabIdFits),                         // TABID
    rule(0x00E1, kAnywhere, is(2), is(0)), fixed(0x00E2, kAnywhere, 0),     // INTERFACEHDR, INTERFACEEND
    fixed(0x00C1, kAnywhere, 2), fixed(0x0161, kAnywhere, 2),               // MMS, DSF
    fixed(0x01C0, kAnywhere, 0), fixed(0x009C, kAnywhere, 2),               // EXCEL9FILE, FNGROUPCOUNT
    fixed(0x008D, kAnywhere, 2), fixed(0x0040, kAnywhere, 2),               // HIDEOBJ, BACKUP
    fixed(0x000E, kAnywhere, 2), fixed(0x01C1, kAnywhere, 8),               // PRECISION, RECALCID
    fixed(0x01B7, kAnywhere, 2), fixed(0x01AF, kAnywhere, 2),               // REFRESHALL, PROT4REV
    fixed(0x01BC, kAnywhere, 2),                                            // PROT4REVPASS
    fixed(0x0012, kAnywhere, 2), fixed(0x0013, kAnywhere, 2),               // PROTECT, PASSWORD
    fixed(0x0019, kAnywhere, 2), fixed(0x00DD, kAnywhere, 2),               // WINDOWPROTECT, SCENPROTECT
    fixed(0x0063, kAnywhere, 2), fixed(0x008C, kAnywhere, 4),               // OBJPROTECT, COUNTRY
    fixed(0x0016, kAnywhere, 2),                                            // EXTERNCOUNT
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
