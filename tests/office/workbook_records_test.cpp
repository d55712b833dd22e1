// How records stand in a workbook: texts read whole however CONTINUE
// records cut them, and records that cannot be what they say refuse the
// whole workbook as damaged instead of giving part of its rows.
#include "platform/office/xls_reader/worksheet.h"
#include "workbook_writer.h"

#include <QStringList>
#include "sheet_reading.h"
#include <gtest/gtest.h>

#include <functional>

namespace {

using test::WorkbookWriter;
using W = WorkbookWriter;
using xls::SheetRefusal;

constexpr quint16 kFormula = 0x0006, kEof = 0x000A, kContinue = 0x003C, kColInfo = 0x007D, kMulRk = 0x00BD, kMulBlank = 0x00BE,
                  kRString = 0x00D6, kDbCell = 0x00D7, kSst = 0x00FC, kLabelSst = 0x00FD, kDimensions = 0x0200,
                  kNumber = 0x0203, kLabel = 0x0204, kBlank = 0x0201, kString = 0x0207, kRow = 0x0208, kWindow2 = 0x023E,
                  kSharedFormula = 0x04BC;

using Sheet = test::SheetReading;

Sheet read(const WorkbookWriter& book) { return test::readWorkbookFile(book.file()); }

QByteArray latin(const char* text) { return QByteArray(text); }
QByteArray utf16(const QString& text) { return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2); }
QByteArray textFormula(quint16 row, quint16 column)
{
    // A text result, then an expression of one token (a missing argument).
    return W::cellHead(row, column) + QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8) + W::u16(0) + W::u32(0) + W::u16(1) + '\x16';
}

TEST(WorkbookRecords, TextsCutByRecordEndsReadWhole)
{
    struct Case {
        const char* what;
        std::function<void(WorkbookWriter&)> write;
        QString expected;
        WorkbookWriter::Version version = WorkbookWriter::Version::Excel97;
    };
    const Case cases[] = {
        {"a shared string whose formatting runs and phonetic data go on in CONTINUE records",
         [](WorkbookWriter& book) {
             const QByteArray runs = W::u32(0x00050000) + W::u32(0x0001000A) + W::u32(0x0002000F);
             const QByteArray phonetic("PHONETIC!!", 10);
             book.setSharedStringRecords(
                 {W::u32(2) + W::u32(2) + W::u16(20) + '\x0C' + W::u16(3) + W::u32(10) + latin("abcdefghijklmnopqrst") + runs.left(4),
                  runs.mid(4) + phonetic.left(6), phonetic.mid(6) + W::u16(5) + '\0' + latin("after")});
             book.addSheetRecord(kLabelSst, W::cellHead(0, 0) + W::u32(0));
             book.addSheetRecord(kLabelSst, W::cellHead(0, 1) + W::u32(1));
         },
         "abcdefghijklmnopqrst|after"},
        {"a shared string whose characters go on in 16 bits, its runs after them",
         [](WorkbookWriter& book) {
             book.setSharedStringRecords({W::u32(1) + W::u32(1) + W::u16(4) + '\x08' + W::u16(1) + latin("ab"),
                                          '\x01' + utf16(QStringLiteral("茶叶")) + W::u32(0x00010001)});
             book.addSheetRecord(kLabelSst, W::cellHead(0, 0) + W::u32(0));
         },
         "ab茶叶"},
        {"a cell's text going on in 16 bits after a fresh option byte",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kLabel, W::cellHead(0, 0) + W::u16(6) + '\0' + latin("abc"));
             book.addSheetRecord(kContinue, '\x01' + utf16(QStringLiteral("农夫山")));
         },
         "abc农夫山"},
        {"a formula's text going on after a fresh option byte",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kFormula, textFormula(0, 0));
             book.addSheetRecord(kString, W::u16(4) + '\0' + latin("ab"));
             book.addSheetRecord(kContinue, '\x01' + utf16(QStringLiteral("茶叶")));
         },
         "ab茶叶"},
        {"a formula's text going on without an option byte, cut inside a character (as Gnumeric writes it)",
         [](WorkbookWriter& book) {
             const QByteArray chars = utf16(QStringLiteral("茶叶山"));
             book.addSheetRecord(kFormula, textFormula(0, 0));
             book.addSheetRecord(kString, W::u16(3) + '\x01' + chars.left(3));
             book.addSheetRecord(kContinue, chars.mid(3));
         },
         "茶叶山"},
        {"a rich text whose runs go on in a CONTINUE record",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kRString, W::cellHead(0, 0) + W::u16(3) + '\0' + latin("abc"));
             book.addSheetRecord(kContinue, W::u16(2) + W::u32(0x00010000) + W::u32(0x00020002));
         },
         "abc"},
        {"Excel 95: a cell's text cut inside a two-byte character",
         [](WorkbookWriter& book) {
             book.setCodePage(936);
             const QByteArray gbk("\xC5\xA9\xB7\xF2", 4); // 农夫
             book.addSheetRecord(kLabel, W::cellHead(0, 0) + W::u16(4) + gbk.left(3));
             book.addSheetRecord(kContinue, gbk.mid(3));
         },
         "农夫", WorkbookWriter::Version::Excel95},
        {"Excel 95: a formula's text going on as it stands",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kFormula, textFormula(0, 0));
             book.addSheetRecord(kString, W::u16(5) + latin("ab"));
             book.addSheetRecord(kContinue, latin("cde"));
         },
         "abcde", WorkbookWriter::Version::Excel95},
    };
    for (const Case& c : cases) {
        WorkbookWriter book(c.version);
        book.addCellFormat(0);
        c.write(book);
        const Sheet sheet = read(book);
        ASSERT_FALSE(sheet.refused) << c.what;
        ASSERT_EQ(sheet.rows.size(), 1) << c.what;
        EXPECT_EQ(sheet.rows[0].join('|'), c.expected) << c.what;
    }
}

TEST(WorkbookRecords, ARecordThatCannotBeWhatItSaysRefusesTheWorkbook)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    const QByteArray number = W::f64(7);
    const QByteArray rk = W::u32(7 << 2 | 2);
    const QByteArray row1 = W::u16(1) + W::u16(0) + W::u16(1) + W::u16(255) + QByteArray(4, '\0') + W::u16(0x0100) + W::u16(15);
    struct Case {
        const char* what;
        Records records; // between a text in A1 and a number in A3
        Records before;  // before the cells
    };
    const Case cases[] = {
        {"a shared text cell of 11 bytes", {{kLabelSst, W::cellHead(1, 0) + W::u32(0) + '\0'}}},
        {"a number cell of 13 bytes", {{kNumber, W::cellHead(1, 0) + number.left(7)}}},
        {"the sheet's end with content", {{kEof, W::u32(0)}}},
        {"a record of no known type", {{0x00FE, W::cellHead(1, 0) + W::u32(0)}}},
        {"a CONTINUE after a number", {{kNumber, W::cellHead(1, 0) + number}, {kContinue, number}}},
        {"a text longer than its record", {{kLabel, W::cellHead(1, 0) + W::u16(5) + '\0' + latin("abc")}}},
        {"a text with bytes left after it", {{kLabel, W::cellHead(1, 0) + W::u16(3) + '\0' + latin("abcd")}}},
        {"a run of numbers whose last column disagrees with its count",
         {{kMulRk, W::cellHead(1, 0) + rk + W::u16(0) + rk + W::u16(5)}}},
        {"a formula whose expression runs past its record",
         {{kFormula, W::cellHead(1, 0) + number + W::u16(0) + W::u32(0) + W::u16(9) + '\x16'}}},
        {"a formula with bytes left after its expression",
         {{kFormula, W::cellHead(1, 0) + number + W::u16(0) + W::u32(0) + W::u16(1) + '\x16' + '\0'}}},
        {"a formula's text after no text formula", {{kString, W::u16(1) + '\0' + latin("a")}}},
        {"a text formula without its text", {{kFormula, textFormula(1, 0)}}},
        {"a shared formula after no formula", {{kSharedFormula, W::u16(1) + W::u16(1) + '\0' + '\0' + '\0' + '\1' + W::u16(0)}}},
        {"shared strings in a worksheet", {{kSst, W::u32(0) + W::u32(0)}}},
        {"a second DIMENSIONS", {{kDimensions, QByteArray(14, '\0')}, {kDimensions, QByteArray(14, '\0')}}},
        {"a cell after the sheet's window", {{kWindow2, QByteArray(18, '\0')}, {kNumber, W::cellHead(1, 0) + number}}},
        {"a column's width among the cells", {{kColInfo, QByteArray(12, '\0')}}},
        {"a DBCELL that does not point back at its block's first row",
         {{kRow, row1}, {kNumber, W::cellHead(1, 0) + number}, {kDbCell, W::u32(0) + W::u16(0)}}},
        {"a ROW record whose flags lack the bit every writer sets (a 16-byte text cell read as a row)",
         {{kRow, row1.left(13) + '\0' + row1.mid(14)}, {kNumber, W::cellHead(1, 0) + number}}},
        {"a DBCELL that ends no block of rows", {{kNumber, W::cellHead(1, 0) + number}, {kDbCell, W::u32(0)}}},
        {"cells after a DBCELL without ROW records of their own",
         {{kRow, row1}, {kNumber, W::cellHead(1, 0) + number}, {kDbCell, W::u32(38) + W::u16(20)}}},
        {"zero bytes where a record starts (a zeroed run)", {{kNumber, W::cellHead(1, 0) + number}}, {{0x0000, {}}, {0x0000, {}}}},
        {"a CONTINUE after DIMENSIONS, a record of a fixed size", {{kNumber, W::cellHead(1, 0) + number}},
         {{kDimensions, W::u32(0) + W::u32(3) + W::u16(0) + W::u16(1) + W::u16(0)}, {kContinue, W::cellHead(1, 1) + number}}},
        {"a record the reader reads over among the cells", {{0x0867, W::u16(0x0867) + QByteArray(10, '\0')}}},
    };
    auto book = [](const Records& records, const Records& before = {}) {
        WorkbookWriter book;
        book.addCellFormat(0);
        book.setSharedStrings({QStringLiteral("可乐")});
        for (const auto& [type, body] : before) book.addSheetRecord(type, body);
        book.addSheetRecord(kLabelSst, W::cellHead(0, 0) + W::u32(0));
        for (const auto& [type, body] : records) book.addSheetRecord(type, body);
        book.addSheetRecord(kNumber, W::cellHead(2, 0) + W::f64(7));
        return book;
    };
    const Sheet sound = read(book({{kNumber, W::cellHead(1, 0) + number}}));
    ASSERT_FALSE(sound.refused);
    EXPECT_EQ(sound.rows, (QList<QStringList>{{"可乐"}, {"7"}, {"7"}}));
    for (const Case& c : cases) {
        const Sheet sheet = read(book(c.records, c.before));
        EXPECT_EQ(sheet.refused, SheetRefusal::Damaged) << c.what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << c.what;
    }
}

// What writers differ in, and what Excel reads anyway: none of it refuses
// the workbook, and the cells read as they are.
TEST(WorkbookRecords, WhatWritersDifferInIsRead)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    constexpr quint16 kWindow1 = 0x003D, kSetup = 0x00A1, kLeftMargin = 0x0026, kSheetExt = 0x0862, kPhonetic = 0x00EF,
                      kMergeCells = 0x00E5, kExtSst = 0x00FF;
    struct Case {
        const char* what;
        Records before, after; // around the cells
    };
    const Case cases[] = {
        {"records the reader does not know, before and after the cells, continued or not",
         {{0x08D6, W::u16(0x08D6) + QByteArray(12, '\0')}, {kContinue, QByteArray(3, '\1')}, {0x7777, {}}},
         {{kSheetExt, W::u16(kSheetExt) + QByteArray(10, '\0')}, {0x1234, QByteArray(40, '\2')}}},
        {"a window record in the sheet (Excel 95)", {{kWindow1, QByteArray(18, '\0')}}, {}},
        {"page setup after the cells", {}, {{kSetup, QByteArray(34, '\0')}, {kLeftMargin, W::f64(0.5)}}},
        {"a continued index to the shared texts in the sheet, and a merged range among the cells", {},
         {{kMergeCells, W::u16(1) + W::u16(0) + W::u16(1) + W::u16(1) + W::u16(1)}, {kExtSst, W::u16(8) + QByteArray(8, '\0')},
          {kContinue, QByteArray(8, '\0')}}},
        {"a window and a phonetic record twice", {}, {{kWindow2, QByteArray(18, '\0')}, {kWindow2, QByteArray(18, '\0')},
                                                       {kPhonetic, QByteArray(6, '\0')}, {kPhonetic, QByteArray(6, '\0')}}},
    };
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : c.before) book.addSheetRecord(type, body);
        book.addSheetRecord(kNumber, W::cellHead(0, 0) + W::f64(1));
        book.addSheetRecord(kLabel, W::cellHead(1, 1) + W::u16(1) + '\0' + latin("a"));
        for (const auto& [type, body] : c.after) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        EXPECT_FALSE(sheet.refused) << c.what;
        EXPECT_EQ(sheet.rows, (QList<QStringList>{{"1"}, {"", "a"}})) << c.what;
    }
}

// A sheet without values: Gnumeric writes its cell table as one DBCELL of
// no rows. Every writer writes DIMENSIONS before the cells, so a cell before
// it was another record (an 8-byte one read as a boolean).
TEST(WorkbookRecords, AnEmptySheetReadsEmptyButNoCellComesBeforeDimensions)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    constexpr quint16 kBoolErr = 0x0205;
    const QByteArray a1 = W::u32(0) + W::u32(1) + W::u16(0) + W::u16(1) + W::u16(0);
    struct Case {
        const char* what;
        Records records;
        bool read;
    };
    const Case cases[] = {
        {"nothing but DIMENSIONS", {{kDimensions, a1}}, true},
        {"one DBCELL of no rows (Gnumeric)", {{kDimensions, a1}, {kDbCell, W::u32(0)}}, true},
        {"a boolean before DIMENSIONS", {{kBoolErr, W::cellHead(0, 0) + W::u16(0)}, {kDimensions, a1}}, false},
    };
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : c.records) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        EXPECT_EQ(!sheet.refused, c.read) << c.what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << c.what;
    }
}

// Where a writer lays its rows out in blocks, ROW records before their cells
// (Excel, LibreOffice, Gnumeric, Apache POI, JExcelApi, xlwt), every value
// comes once and in the sheet's order, inside the columns its row's ROW
// record names: a value elsewhere was moved there.
// Where a program's cells are streamed as it wrote them (Spreadsheet::
// WriteExcel, SheetJS), a place may be written again: the last written is
// the cell, as Excel shows it.
TEST(WorkbookRecords, CellsInBlocksComeOnceInOrderStreamedOnesLastWins)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    const QByteArray number = W::f64(7), other = W::f64(8);
    const QByteArray row0 = W::u16(0) + W::u16(0) + W::u16(2) + W::u16(255) + QByteArray(4, '\0') + W::u16(0x0100) + W::u16(15);
    const QByteArray row1 = W::u16(1) + W::u16(0) + W::u16(2) + W::u16(255) + QByteArray(4, '\0') + W::u16(0x0100) + W::u16(15);
    struct Case {
        const char* what;
        Records cells;
        std::optional<QList<QStringList>> rows; // none: damaged
    };
    const Case cases[] = {
        {"in blocks, in order", {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + other}},
         QList<QStringList>{{"7"}, {"", "8"}}},
        {"in blocks, two cells at one place",
         {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(0, 0) + other}}, std::nullopt},
        {"in blocks, a cell out of order",
         {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(1, 0) + number}, {kNumber, W::cellHead(0, 1) + other}}, std::nullopt},
        {"in blocks without DBCELL, a ROW record after cells, and a row without one (xlwt, xlgen)",
         {{kRow, row0}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + other}, {kRow, row1}},
         QList<QStringList>{{"7"}, {"", "8"}}},
        {"in blocks ending in DBCELL, a ROW record among the cells",
         {{kRow, row0}, {kNumber, W::cellHead(0, 0) + number}, {kRow, row1}, {kNumber, W::cellHead(1, 1) + other}, {kDbCell, W::u32(76)}},
         std::nullopt},
        {"in blocks ending in DBCELL, a value in a row without a ROW record",
         {{kRow, row0}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + other}, {kDbCell, W::u32(56)}}, std::nullopt},
        {"in blocks, blank cells out of order (xlwt writes those of styled empty rows last)",
         {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(1, 1) + other}, {kRow, row0}, {kBlank, W::cellHead(0, 1)}},
         QList<QStringList>{{"", "8"}}},
        {"in blocks, a value outside the columns its ROW record names",
         {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 2) + other}}, std::nullopt},
        {"in blocks, a blank outside them (the Ruby spreadsheet gem writes some left of its table)",
         {{kRow, row0}, {kRow, row1}, {kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + other}, {kBlank, W::cellHead(1, 4)}},
         QList<QStringList>{{"7"}, {"", "8"}}},
        {"streamed, written again", {{kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + number},
                                     {kLabel, W::cellHead(0, 0) + W::u16(1) + '\0' + latin("a")}},
         QList<QStringList>{{"a"}, {"", "7"}}},
        {"streamed, out of order", {{kNumber, W::cellHead(1, 1) + other}, {kNumber, W::cellHead(0, 0) + number}},
         QList<QStringList>{{"7"}, {"", "8"}}},
        {"streamed, a blank over a value (a merged range over filled cells)",
         {{kNumber, W::cellHead(0, 0) + number}, {kNumber, W::cellHead(1, 1) + other}, {kBlank, W::cellHead(1, 1)}},
         QList<QStringList>{{"7"}, {"", "8"}}},
    };
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : c.cells) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        if (!c.rows) {
            EXPECT_EQ(sheet.refused, SheetRefusal::Damaged) << c.what;
            continue;
        }
        EXPECT_FALSE(sheet.refused) << c.what;
        EXPECT_EQ(sheet.rows, *c.rows) << c.what;
    }
}

// The rows and columns a worksheet names (DIMENSIONS) against its values: a
// value beyond them was moved there. Writers name more than their values
// take: rows above them (a note or a picture, blank rows), rows below them,
// a row with a height of its own; and some write blank cells outside what
// they name (the Ruby spreadsheet gem, left of a table that starts in a
// later column). Every writer writes DIMENSIONS.
TEST(WorkbookRecords, TheRowsAndColumnsASheetNamesHoldItsValues)
{
    struct Named {
        quint32 first, end;             // rows: first, last + 1
        quint16 firstColumn, columnEnd; // columns: first, last + 1
    };
    using Records = QList<QPair<quint16, QByteArray>>;
    const QByteArray heightOnlyRow3 = W::u16(3) + W::u16(0) + W::u16(0) + W::u16(600) + QByteArray(4, '\0') + W::u16(0x0140) + W::u16(15);
    struct Case {
        const char* what;
        std::optional<Named> named;
        Records before;    // ahead of the values in C1 (unless left out), C2 and C3
        bool valueInRow0;
        bool read;
    };
    const Case cases[] = {
        {"rows 1 to 3 of column C named", Named{0, 3, 2, 3}, {}, true, true},
        {"a row below with a height of its own named", Named{0, 4, 2, 3}, {{kRow, heightOnlyRow3}}, true, true},
        {"rows named below the values", Named{0, 9, 2, 3}, {}, true, true},
        {"a first row named that holds nothing (a note above the table)", Named{0, 3, 2, 3}, {}, false, true},
        {"blank cells left of and below what is named", Named{0, 3, 2, 3},
         {{kMulBlank, W::cellHead(1, 0) + W::u16(0) + W::u16(1)}, {kBlank, W::cellHead(7, 4)}}, true, true},
        {"no DIMENSIONS at all", std::nullopt, {}, true, false},
        {"nothing named", Named{0, 0, 0, 0}, {}, true, false},
        {"row 3 not named", Named{0, 2, 2, 3}, {}, true, false},
        {"row 1 not named", Named{1, 3, 2, 3}, {}, true, false},
        {"column C not named", Named{0, 3, 3, 4}, {}, true, false},
        {"a value left of the column named", Named{0, 3, 2, 3}, {{kNumber, W::cellHead(1, 1) + W::f64(5)}}, true, false},
    };
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        if (!c.named) book.leaveOutDimensions();
        else book.addSheetRecord(kDimensions, W::u32(c.named->first) + W::u32(c.named->end) + W::u16(c.named->firstColumn)
                                                  + W::u16(c.named->columnEnd) + W::u16(0));
        for (const auto& [type, body] : c.before) book.addSheetRecord(type, body);
        for (quint16 row : {0, 1, 2})
            if (row > 0 || c.valueInRow0) book.addSheetRecord(kNumber, W::cellHead(row, 2) + W::f64(row));
        const Sheet sheet = read(book);
        EXPECT_EQ(!sheet.refused, c.read) << c.what;
        if (c.read) EXPECT_EQ(sheet.rows.size(), c.valueInRow0 ? 3 : 2) << c.what;
    }
}

} // namespace
