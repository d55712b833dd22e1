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

// A formula's parsed expression, its length at `lengthAt`, lies inside the
// record and holds no token 0; the data its tokens keep after it (array
// constants, the ranges of a reference subexpression) too.
template <size_t kLengthAt>
bool expressionFits(const Record& r, Biff biff)
{
    const size_t n = sizeOf(r), from = kLengthAt + 2;
    if (n < from || from + u16(at(r) + kLengthAt) > n) return false;
    const size_t length = u16(at(r) + kLengthAt);
    return formulaFits(r.data.subspan(from, length), r.data.subspan(from + length), biff) != FormulaFit::Broken;
}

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

// A text whose characters lie inside the record, from `from` on: BIFF8
// with its length in `lengthBytes`, BIFF5 with its length in one byte.
bool textInside(const Record& r, Biff biff, size_t from, int lengthBytes)
{
    std::u16string text;
    CodePage none;
    return readTextAt(r, from, biff == Biff::Eight ? lengthBytes : 1, biff, none, text);
}
bool headerFits(const Record& r, Biff biff) { return sizeOf(r) == 0 || textInside(r, biff, 0, 2); }
bool fontFits(const Record& r, Biff biff) { return textInside(r, biff, 14, 1); }
bool styleFits(const Record& r, Biff biff)
{
    if (sizeOf(r) < 2) return false;
    return (u16(at(r)) & 0x8000) ? sizeOf(r) == 4 : textInside(r, biff, 2, 2); // built in, or named
}

// A record whose size is bounded never goes on in a CONTINUE record; one
// of any size may, unless its content tells its size (`told`).
constexpr bool bounded(SizeRange r) { return r.min <= r.max && r.max < 0xFFFF; }
constexpr RecordRule rule(uint16_t type, SizeRange biff8, SizeRange biff5, bool (*fits)(const Record&, Biff) = nullptr)
{
    return {type, biff8, biff5, fits, !bounded(biff8) && !bounded(biff5)};
}
constexpr RecordRule told(uint16_t type, bool (*fits)(const Record&, Biff))
{
    RecordRule r = rule(type, kAny, kAny, fits);
    r.continued = false;
    return r;
}
constexpr RecordRule fixed(uint16_t type, uint16_t size) { return rule(type, is(size), is(size)); }
constexpr RecordRule any(uint16_t type) { return rule(type, kAny, kAny); }

// Sizes as Excel writes them, widened where other writers differ
// (LibreOffice writes BOOLERR with a ninth byte; COLINFO comes with 10 to
// 12 bytes). A record of a fixed size, or whose content tells its size, is
// held to it wherever it stands: a changed length shows there, before the
// records after it are read from the wrong place.
constexpr RecordRule kRules[] = {
    // Cells, and what belongs to formulas. Excel reads a FORMULA under the
    // numbers of Excel 3 and 4 as well (JExcelApi writes copied formulas so).
    rule(0x0006, atLeast(22), atLeast(22), expressionFits<20>),  // FORMULA
    rule(0x0206, atLeast(22), atLeast(22), expressionFits<20>),  // FORMULA (Excel 3's number)
    rule(0x0406, atLeast(22), atLeast(22), expressionFits<20>),  // FORMULA (Excel 4's number)
    fixed(0x0201, 6),                                            // BLANK
    fixed(0x0203, 14),                                           // NUMBER
    rule(0x0204, atLeast(6), atLeast(6)),                        // LABEL, its text read whole
    rule(0x0205, {8, 9}, is(8)),                                 // BOOLERR
    any(0x0207),                                                 // STRING, a formula's text
    fixed(0x0208, 16),                                           // ROW
    fixed(0x027E, 10),                                           // RK
    told(0x00BD, cellRunFits<6>),                                // MULRK
    told(0x00BE, cellRunFits<2>),                                // MULBLANK
    rule(0x00FD, is(10), kNever),                                // LABELSST
    rule(0x00D6, atLeast(6), atLeast(6)),                        // RSTRING
    rule(0x04BC, kAny, kAny, expressionFits<8>),                 // SHRFMLA
    rule(0x00BC, kAny, kAny, expressionFits<8>),                 // SHRFMLA (Excel 5)
    rule(0x0221, kAny, kAny, expressionFits<12>),                // ARRAY
    rule(0x0236, is(16), kAny),                                  // TABLE
    told(0x00D7, dbCellFits),                                    // DBCELL
    told(0x00E5, countedFits<2, 8>),                             // MERGECELLS
    any(0x01B8),                                                 // HLINK
    // What the cells are read by.
    rule(0x0200, is(14), is(10)),                                // DIMENSIONS
    any(0x0085),                                                 // BOUNDSHEET, read whole
    rule(0x00FC, kAny, kNever),                                  // SST, read whole
    rule(0x00E0, is(20), is(16)),                                // XF
    any(0x041E),                                                 // FORMAT, read whole
    fixed(0x0022, 2), fixed(0x0042, 2),                          // DATEMODE, CODEPAGE
    any(0x002F),                                                 // FILEPASS
    fixed(0x003D, 18),                                           // WINDOW1
    fixed(0x000A, 0),                                            // EOF
    rule(0x0809, is(16), {8, 16}),                               // BOF
    any(0x003C),                                                 // CONTINUE
    // Records of a size of their own.
    told(0x020B, indexFits),                                     // INDEX
    fixed(0x000C, 2), fixed(0x000D, 2),                          // CALCCOUNT, CALCMODE
    fixed(0x000F, 2), fixed(0x0010, 8),                          // REFMODE, DELTA
    fixed(0x0011, 2), fixed(0x005F, 2),                          // ITERATION, SAVERECALC
    fixed(0x002A, 2), fixed(0x002B, 2),                          // PRINTHEADERS, PRINTGRIDLINES
    fixed(0x0082, 2), fixed(0x0080, 8),                          // GRIDSET, GUTS
    fixed(0x0225, 4), fixed(0x0081, 2),                          // DEFAULTROWHEIGHT, WSBOOL
    told(0x001A, pageBreaksFit),                                 // VERTICALPAGEBREAKS
    told(0x001B, pageBreaksFit),                                 // HORIZONTALPAGEBREAKS
    rule(0x0014, kAny, kAny, headerFits),                        // HEADER
    rule(0x0015, kAny, kAny, headerFits),                        // FOOTER
    fixed(0x0083, 2), fixed(0x0084, 2),                          // HCENTER, VCENTER
    fixed(0x0026, 8), fixed(0x0027, 8),                          // LEFTMARGIN, RIGHTMARGIN
    fixed(0x0028, 8), fixed(0x0029, 8),                          // TOPMARGIN, BOTTOMMARGIN
    fixed(0x00A1, 34),                                           // SETUP
    fixed(0x0055, 2),                                            // DEFCOLWIDTH
    rule(0x007D, {10, 12}, {10, 12}),                            // COLINFO
    rule(0x023E, is(18), is(10)),                                // WINDOW2
    told(0x001D, countedFits<9, 6, 7>),                          // SELECTION: the active cell, then its ranges
    fixed(0x00A0, 4),                                            // SCL
    rule(0x0031, kAny, kAny, fontFits),                          // FONT
    rule(0x0293, kAny, kAny, styleFits),                         // STYLE
    told(0x0092, countedFits<2, 4>),                             // PALETTE
    fixed(0x0160, 2), fixed(0x00DA, 2),                          // USESELFS, BOOKBOOL
    told(0x013D, tabIdFits),                                     // TABID
    rule(0x00E1, is(2), is(0)), fixed(0x00E2, 0),                // INTERFACEHDR, INTERFACEEND
    fixed(0x00C1, 2), fixed(0x0161, 2),                          // MMS, DSF
    fixed(0x01C0, 0), fixed(0x009C, 2),                          // EXCEL9FILE, FNGROUPCOUNT
    fixed(0x008D, 2), fixed(0x0040, 2),                          // HIDEOBJ, BACKUP
    fixed(0x000E, 2), fixed(0x01C1, 8),                          // PRECISION, RECALCID
    fixed(0x01B7, 2), fixed(0x01AF, 2),                          // REFRESHALL, PROT4REV
    fixed(0x01BC, 2),                                            // PROT4REVPASS
    fixed(0x0012, 2), fixed(0x0013, 2),                          // PROTECT, PASSWORD
    fixed(0x0019, 2), fixed(0x00DD, 2),                          // WINDOWPROTECT, SCENPROTECT
    fixed(0x0063, 2), fixed(0x008C, 4),                          // OBJPROTECT, COUNTRY
    fixed(0x0016, 2),                                            // EXTERNCOUNT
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
