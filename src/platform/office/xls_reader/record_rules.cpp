#include "platform/office/xls_reader/record_rules.h"

#include "platform/office/xls_reader/formula_size.h"
#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_text.h"

#include <algorithm>
#include <vector>

namespace xls {

namespace {
constexpr uint8_t kSheet = kSheetHead | kSheetTail;
constexpr uint8_t kAnywhere = kGlobals | kSheet; // but among the cells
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

// A count, then that many entries of a size.
template <size_t kHead, size_t kEach, size_t kCountAt = 0>
bool countedFits(const Record& r, Biff)
{
    return sizeOf(r) >= kHead && sizeOf(r) == kHead + kEach * size_t(u16(at(r) + kCountAt));
}

// Ranges of cells, each first row and column before the last.
bool mergedCellsFit(const Record& r, Biff biff)
{
    if (!countedFits<2, 8>(r, biff)) return false;
    for (size_t i = 2; i < sizeOf(r); i += 8)
        if (u16(at(r) + i) > u16(at(r) + i + 2) || u16(at(r) + i + 4) > u16(at(r) + i + 6)) return false;
    return true;
}

// Entries of a size after a head, however many.
bool repeatsFit(const Record& r, size_t head, size_t each) { return sizeOf(r) >= head && (sizeOf(r) - head) % each == 0; }
bool extSstFits(const Record& r, Biff) { return repeatsFit(r, 2, 8); }
bool dbCellFits(const Record& r, Biff) { return repeatsFit(r, 4, 2); }
bool tabIdFits(const Record& r, Biff) { return repeatsFit(r, 0, 2); }
bool indexFits(const Record& r, Biff biff) { return repeatsFit(r, biff == Biff::Eight ? 16 : 12, 4); }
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

// Records of Excel 2007 on start with their own type.
bool repeatsItsType(const Record& r, Biff) { return sizeOf(r) >= 2 && u16(at(r)) == r.type; }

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
constexpr RecordRule inOneRun(RecordRule r)
{
    r.inOneRun = true;
    return r;
}
constexpr RecordRule after(uint16_t type, RecordRule r)
{
    r.after = type;
    return r;
}
constexpr RecordRule continued(uint16_t type, uint8_t places) { return rule(type, places, kAny, kAny, nullptr, true); }

// The records the reader knows more of than their type. Sizes as Excel
// writes them, widened where other writers differ (LibreOffice writes
// BOOLERR with a ninth byte; COLINFO comes with 10 to 12 bytes).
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
    // A worksheet before its cells.
    once(rule(0x020B, kSheetHead, kAny, kAny, indexFits)),                  // INDEX
    once(rule(0x0200, kSheetHead, is(14), is(10))),                         // DIMENSIONS
    fixed(0x000C, kSheetHead, 2), fixed(0x000D, kSheetHead, 2),             // CALCCOUNT, CALCMODE
    fixed(0x000F, kSheetHead, 2), fixed(0x0010, kSheetHead, 8),             // REFMODE, DELTA
    fixed(0x0011, kSheetHead, 2), fixed(0x005F, kSheetHead, 2),             // ITERATION, SAVERECALC
    fixed(0x002A, kSheetHead, 2), fixed(0x002B, kSheetHead, 2),             // PRINTHEADERS, PRINTGRIDLINES
    fixed(0x0082, kSheetHead, 2), fixed(0x0080, kSheetHead, 8),             // GRIDSET, GUTS
    fixed(0x0225, kSheetHead, 4), fixed(0x0081, kSheetHead, 2),             // DEFAULTROWHEIGHT, WSBOOL
    rule(0x001A, kSheetHead, kAny, kAny, pageBreaksFit),                    // VERTICALPAGEBREAKS
    rule(0x001B, kSheetHead, kAny, kAny, pageBreaksFit),                    // HORIZONTALPAGEBREAKS
    rule(0x0014, kSheetHead, kAny, kAny, headerFits),                       // HEADER
    rule(0x0015, kSheetHead, kAny, kAny, headerFits),                       // FOOTER
    fixed(0x0083, kSheetHead, 2), fixed(0x0084, kSheetHead, 2),             // HCENTER, VCENTER
    fixed(0x0026, kSheetHead, 8), fixed(0x0027, kSheetHead, 8),             // LEFTMARGIN, RIGHTMARGIN
    fixed(0x0028, kSheetHead, 8), fixed(0x0029, kSheetHead, 8),             // TOPMARGIN, BOTTOMMARGIN
    fixed(0x00A1, kSheetHead, 34),                                          // SETUP
    fixed(0x0055, kSheetHead, 2),                                           // DEFCOLWIDTH
    rule(0x007D, kSheetHead, {10, 12}, {10, 12}),                           // COLINFO
    // A worksheet after its cells.
    rule(0x023E, kSheetTail, is(18), is(10)),                               // WINDOW2
    rule(0x001D, kSheetTail, kAny, kAny, countedFits<9, 6, 7>),             // SELECTION: the active cell, then its ranges
    fixed(0x00A0, kSheetTail, 4),                                           // SCL
    rule(0x00E5, kSheetTail, kAny, kAny, mergedCellsFit),                   // MERGECELLS
    continued(0x00EC, kSheetTail),                                          // MSODRAWING
    continued(0x005D, kSheetTail),                                          // OBJ
    continued(0x01B6, kSheetTail),                                          // TXO
    // The workbook's globals.
    inOneRun(rule(0x0085, kGlobals, kAny, kAny)),                           // BOUNDSHEET, read whole
    once(rule(0x00FC, kGlobals, kAny, kNever, nullptr, true)),              // SST, read whole
    once(after(0x00FC, rule(0x00FF, kGlobals, kAny, kNever, extSstFits))),  // EXTSST, the index to the SST
    inOneRun(rule(0x00E0, kGlobals, is(20), is(16))),                       // XF
    inOneRun(rule(0x0031, kGlobals, kAny, kAny, fontFits)),                 // FONT
    inOneRun(rule(0x041E, kGlobals, kAny, kAny)),                           // FORMAT, read whole
    rule(0x0293, kGlobals, kAny, kAny, styleFits),                          // STYLE
    fixed(0x003D, kGlobals, 18),                                            // WINDOW1
    once(fixed(0x0022, kGlobals, 2)), once(fixed(0x0042, kGlobals, 2)),     // DATEMODE, CODEPAGE
    continued(0x002F, kGlobals),                                            // FILEPASS
    continued(0x00EB, kGlobals),                                            // MSODRAWINGGROUP
    rule(0x0092, kGlobals, kAny, kAny, countedFits<2, 4>),                  // PALETTE
    fixed(0x0160, kGlobals, 2), fixed(0x00DA, kGlobals, 2),                 // USESELFS, BOOKBOOL
    rule(0x013D, kGlobals, kAny, kAny, tabIdFits),                          // TABID
    rule(0x00E1, kGlobals, is(2), is(0)), fixed(0x00E2, kGlobals, 0),       // INTERFACEHDR, INTERFACEEND
    fixed(0x00C1, kGlobals, 2), fixed(0x0161, kGlobals, 2),                 // MMS, DSF
    fixed(0x01C0, kGlobals, 0), fixed(0x009C, kGlobals, 2),                 // EXCEL9FILE, FNGROUPCOUNT
    fixed(0x008D, kGlobals, 2), fixed(0x0040, kGlobals, 2),                 // HIDEOBJ, BACKUP
    fixed(0x000E, kGlobals, 2), fixed(0x01C1, kGlobals, 8),                 // PRECISION, RECALCID
    fixed(0x01B7, kGlobals, 2), fixed(0x01AF, kGlobals, 2),                 // REFRESHALL, PROT4REV
    fixed(0x01BC, kGlobals, 2),                                             // PROT4REVPASS
    // Anywhere but among the cells.
    fixed(0x000A, kAnywhere, 0),                                            // EOF
    rule(0x0809, kAnywhere, is(16), is(8)),                                 // BOF
    fixed(0x0012, kAnywhere, 2), fixed(0x0013, kAnywhere, 2),               // PROTECT, PASSWORD
    fixed(0x0019, kAnywhere, 2), fixed(0x00DD, kAnywhere, 2),               // WINDOWPROTECT, SCENPROTECT
    fixed(0x0063, kAnywhere, 2), fixed(0x008C, kAnywhere, 4),               // OBJPROTECT, COUNTRY
    fixed(0x0016, kAnywhere, 2),                                            // EXTERNCOUNT
};

// Every other record type of Excel 5 to 2003 and of the records later Excel
// versions add: known, of any size, anywhere but among the cells, and
// possibly continued.
constexpr uint16_t kOtherTypes[] = {
    0x0006, 0x000A, 0x000C, 0x000D, 0x000E, 0x000F, 0x0010, 0x0011, 0x0012, 0x0013,
    0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D,
    0x0022, 0x0023, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002F, 0x0031,
    0x0033, 0x0034, 0x003C, 0x003D, 0x0040, 0x0041, 0x0042, 0x004D, 0x0050, 0x0051,
    0x0052, 0x0055, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060,
    0x0061, 0x0063, 0x007D, 0x007F, 0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085,
    0x0086, 0x0087, 0x0088, 0x0089, 0x008C, 0x008D, 0x0090, 0x0091, 0x0092, 0x0094,
    0x0095, 0x0096, 0x0097, 0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E,
    0x00A0, 0x00A1, 0x00A4, 0x00A9, 0x00AB, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2,
    0x00B4, 0x00B5, 0x00B6, 0x00B8, 0x00B9, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB,
    0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D5, 0x00D6,
    0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1,
    0x00E2, 0x00E3, 0x00E5, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EF, 0x00F0,
    0x00F1, 0x00F2, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FB, 0x00FC,
    0x00FD, 0x00FF, 0x0100, 0x0103, 0x0122, 0x0137, 0x0138, 0x013B, 0x013D, 0x013E,
    0x013F, 0x0140, 0x014A, 0x014B, 0x014D, 0x014E, 0x014F, 0x0150, 0x0151, 0x0152,
    0x0153, 0x0154, 0x015F, 0x0160, 0x0161, 0x0162, 0x0191, 0x0192, 0x0193, 0x0194,
    0x0195, 0x0196, 0x0197, 0x0198, 0x01A5, 0x01A9, 0x01AA, 0x01AB, 0x01AC, 0x01AD,
    0x01AE, 0x01AF, 0x01B0, 0x01B1, 0x01B2, 0x01B5, 0x01B6, 0x01B7, 0x01B8, 0x01B9,
    0x01BA, 0x01BB, 0x01BC, 0x01BD, 0x01BE, 0x01C0, 0x01C1, 0x01C2, 0x0200, 0x0201,
    0x0203, 0x0204, 0x0205, 0x0207, 0x0208, 0x020B, 0x0221, 0x0225, 0x0236, 0x023E,
    0x027E, 0x0293, 0x0400, 0x0418, 0x041E, 0x043C, 0x04BC, 0x0800, 0x0801, 0x0802,
    0x0803, 0x0804, 0x0805, 0x0806, 0x0807, 0x0808, 0x0809, 0x080A, 0x080B, 0x080C,
    0x080D, 0x080E, 0x080F, 0x0810, 0x0812, 0x0813, 0x0850, 0x0851, 0x0852, 0x0853,
    0x0854, 0x0855, 0x0856, 0x0857, 0x0858, 0x0859, 0x085A, 0x0862, 0x0863, 0x0864,
    0x0865, 0x0866, 0x0867, 0x0868, 0x086A, 0x086B, 0x086C, 0x086D, 0x0871, 0x0872,
    0x0873, 0x0874, 0x0875, 0x0876, 0x0877, 0x0878, 0x0879, 0x087A, 0x087B, 0x087C,
    0x087D, 0x087E, 0x087F, 0x0881, 0x0884, 0x0885, 0x0886, 0x0887, 0x0888, 0x0889,
    0x088A, 0x088B, 0x088C, 0x088D, 0x088E, 0x088F, 0x0890, 0x0892, 0x0893, 0x0894,
    0x0895, 0x0896, 0x0897, 0x0898, 0x0899, 0x089A, 0x089B, 0x089C, 0x089D, 0x089E,
    0x089F, 0x08A3, 0x08A4, 0x08A5, 0x08A6, 0x08A7, 0x08C0, 0x08C1, 0x08C2, 0x08C3,
    0x08C4, 0x08C5, 0x08C6, 0x08C7, 0x08C8, 0x08C9, 0x08CA, 0x08CB, 0x1001, 0x1002,
    0x1003, 0x1006, 0x1007, 0x1009, 0x100A, 0x100B, 0x100C, 0x100D, 0x1014, 0x1015,
    0x1016, 0x1017, 0x1018, 0x1019, 0x101A, 0x101B, 0x101C, 0x101D, 0x101E, 0x101F,
    0x1020, 0x1021, 0x1022, 0x1024, 0x1025, 0x1026, 0x1027, 0x1032, 0x1033, 0x1034,
    0x1035, 0x103A, 0x103C, 0x103D, 0x103E, 0x103F, 0x1040, 0x1041, 0x1043, 0x1044,
    0x1045, 0x1046, 0x1048, 0x104A, 0x104B, 0x104E, 0x104F, 0x1050, 0x1051, 0x105B,
    0x105C, 0x105D, 0x105F, 0x1060, 0x1061, 0x1062, 0x1063, 0x1064, 0x1065, 0x1066,
    0x1067, 0x1068,};

struct Table {
    std::vector<RecordRule> rules;
    Table()
    {
        rules.assign(std::begin(kRules), std::end(kRules));
        for (uint16_t type : kOtherTypes) {
            const bool listed = std::any_of(std::begin(kRules), std::end(kRules), [&](const RecordRule& r) { return r.type == type; });
            const bool ownType = type >= 0x0850 && type <= 0x08FF;
            if (!listed) rules.push_back(rule(type, kAnywhere, kAny, kAny, ownType ? repeatsItsType : nullptr, true));
        }
        std::sort(rules.begin(), rules.end(), [](const RecordRule& x, const RecordRule& y) { return x.type < y.type; });
    }
};
} // namespace

const RecordRule* recordRule(uint16_t type)
{
    static const Table table;
    const auto it = std::lower_bound(table.rules.begin(), table.rules.end(), type,
                                     [](const RecordRule& r, uint16_t t) { return r.type < t; });
    return it != table.rules.end() && it->type == type ? &*it : nullptr;
}

} // namespace xls
