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

// The types as they stand in the first two bytes of a record's header. kString is the text result
// of a formula, which comes in a record of its own; kLabelSst holds only an index into the texts
// of kSst.
constexpr quint16 kFormula = 0x0006, kEof = 0x000A, kContinue = 0x003C, kColInfo = 0x007D, kMulRk = 0x00BD, kMulBlank = 0x00BE,
                  kRString = 0x00D6, kDbCell = 0x00D7, kSst = 0x00FC, kLabelSst = 0x00FD, kDimensions = 0x0200,
                  kNumber = 0x0203, kLabel = 0x0204, kBlank = 0x0201, kString = 0x0207, kRow = 0x0208, kWindow2 = 0x023E,
                  kSharedFormula = 0x04BC;

using Sheet = test::SheetReading;

// Goes through the bytes of a finished file, so the rows come from what the reader finds there and
// not from anything the writer still knows.
Sheet read(const WorkbookWriter& book) { return test::readWorkbookFile(book.file()); }

// Takes the text up to its first zero byte. Bodies with zeros in them are therefore built with an
// explicit length or from single characters.
QByteArray latin(const char* text) { return QByteArray(text); }
// Two bytes for each 16-bit unit, in the byte order of the machine: "茶叶" gives 4 bytes. The format
// wants the low byte first.
QByteArray utf16(const QString& text) { return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2); }
// The 8 result bytes end in FF FF, which no ordinary number does, and their leading 0 says that
// the result is a text. The text itself has to follow in a kString record, so a test that wants a
// value adds one.
QByteArray textFormula(quint16 row, quint16 column)
{
    // A text result, then an expression of one token (a missing argument).
    return W::cellHead(row, column) + QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8) + W::u16(0) + W::u32(0) + W::u16(1) + '\x16';
}

// Each case splits one text, or what belongs to it, over two or more records and expects the cells
// of a single row, joined by '|'. What a CONTINUE record starts with depends on where the cut
// falls: an option byte where characters go on in Excel 97's form, the bare rest where formatting
// runs or phonetic data do.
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
             // Three runs of 4 bytes make 12. The first record ends after 4 of them, the second
             // holds the other 8 and 6 of the 10 phonetic bytes, and the third the last 4,
             // followed directly by the next string.
             const QByteArray runs = W::u32(0x00050000) + W::u32(0x0001000A) + W::u32(0x0002000F);
             const QByteArray phonetic("PHONETIC!!", 10);
             // Option byte 0x0C announces both runs (0x08) and phonetic data (0x04), so a run
             // count of 3 and a size of 10 stand before the characters. These cuts fall after the
             // characters, and no CONTINUE record here starts with an option byte.
             book.setSharedStringRecords(
                 {W::u32(2) + W::u32(2) + W::u16(20) + '\x0C' + W::u16(3) + W::u32(10) + latin("abcdefghijklmnopqrst") + runs.left(4),
                  runs.mid(4) + phonetic.left(6), phonetic.mid(6) + W::u16(5) + '\0' + latin("after")});
             book.addSheetRecord(kLabelSst, W::cellHead(0, 0) + W::u32(0));
             // The second string is the real check: it is found only if exactly 12 bytes of runs
             // and 10 of phonetic data were passed over.
             book.addSheetRecord(kLabelSst, W::cellHead(0, 1) + W::u32(1));
         },
         "abcdefghijklmnopqrst|after"},
        {"a shared string whose characters go on in 16 bits, its runs after them",
         [](WorkbookWriter& book) {
             // Four characters: "ab" with 8 bits each, then two with 16 after the fresh option
             // byte 0x01. The run announced by 0x08 still comes after the last character, although
             // the second option byte does not repeat that flag.
             book.setSharedStringRecords({W::u32(1) + W::u32(1) + W::u16(4) + '\x08' + W::u16(1) + latin("ab"),
                                          '\x01' + utf16(QStringLiteral("茶叶")) + W::u32(0x00010001)});
             book.addSheetRecord(kLabelSst, W::cellHead(0, 0) + W::u32(0));
         },
         "ab茶叶"},
        {"a cell's text going on in 16 bits after a fresh option byte",
         [](WorkbookWriter& book) {
             // The count of 6 is in characters, not bytes: 3 bytes here and 6 bytes in the
             // CONTINUE record give three each.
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
             // The cut falls after 3 of 6 bytes, between the two halves of the second character.
             // The rest starts with that character's high byte, so taking it for an option byte
             // would lose the text.
             book.addSheetRecord(kString, W::u16(3) + '\x01' + chars.left(3));
             book.addSheetRecord(kContinue, chars.mid(3));
         },
         "茶叶山"},
        {"a rich text whose runs go on in a CONTINUE record",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kRString, W::cellHead(0, 0) + W::u16(3) + '\0' + latin("abc"));
             // The count of runs itself stands in the CONTINUE record, with its two runs after it.
             // The characters are already complete, so nothing here may be taken for text.
             book.addSheetRecord(kContinue, W::u16(2) + W::u32(0x00010000) + W::u32(0x00020002));
         },
         "abc"},
        {"Excel 95: a cell's text cut inside a two-byte character",
         [](WorkbookWriter& book) {
             book.setCodePage(936);
             const QByteArray gbk("\xC5\xA9\xB7\xF2", 4); // 农夫
             // Excel 95 counts bytes, so the two characters are 4. The first record ends with the
             // lead byte of the second character, which means the pieces have to be joined before
             // they are decoded.
             book.addSheetRecord(kLabel, W::cellHead(0, 0) + W::u16(4) + gbk.left(3));
             book.addSheetRecord(kContinue, gbk.mid(3));
         },
         "农夫", WorkbookWriter::Version::Excel95},
        {"Excel 95: a formula's text going on as it stands",
         [](WorkbookWriter& book) {
             book.addSheetRecord(kFormula, textFormula(0, 0));
             // Excel 95 texts have no option byte on either side of the cut: 2 bytes here and 3 in
             // the next record make up the count of 5.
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
        // These two stop the test on failure, because the row looked at below would not exist.
        ASSERT_FALSE(sheet.refused) << c.what;
        ASSERT_EQ(sheet.rows.size(), 1) << c.what;
        EXPECT_EQ(sheet.rows[0].join('|'), c.expected) << c.what;
    }
}

// Only what the format makes true of every record refuses a workbook: a
// size it fixes or that the record's content tells, a text, formula or
// shared text the record cannot hold, zeroed bytes where a record starts.
// Excel 95 texts in Windows' code page 936: GB18030 but for the euro
// sign at 0x80, which only stands alone where no two-byte character takes
// it in as its second byte.
TEST(WorkbookRecords, Excel95TextsInTheChineseCodePage)
{
    WorkbookWriter book(WorkbookWriter::Version::Excel95);
    book.setCodePage(936);
    book.addCellFormat(0);
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // and "12" would become part of it.
    const QByteArray bytes("\x80" "12\xC5\xA9\x81\x80\x80", 8); // €12农, a character ending in 0x80, €
    book.addSheetRecord(kLabel, W::cellHead(0, 0) + W::u16(quint16(bytes.size())) + bytes);
    const Sheet sheet = read(book);
    ASSERT_FALSE(sheet.refused);
    ASSERT_EQ(sheet.rows.size(), 1);
    // The bytes E4 BA 90 are the UTF-8 form of the one character that 0x81 0x80 stands for. The
    // first 0x80 after 0x81 thus belongs to a pair, and only the second is a euro sign.
    EXPECT_EQ(sheet.rows[0].value(0), QStringLiteral("€12农") + QString::fromUtf8("\xE4\xBA\x90") + u'€');
}

// Every case puts its bad record between cells that are good in themselves. A reader that stopped
// at the bad record, or skipped it, would still have rows to give, so the test asks for the
// refusal and for no rows at all.
TEST(WorkbookRecords, ARecordThatCannotBeWhatItSaysRefusesTheWorkbook)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    const QByteArray number = W::f64(7);
    // A number packed in 4 bytes: bit 1 marks an integer, whose value stands above the two lowest
    // bits. 7 << 2 | 2 is 30, and 30 >> 2 is 7 again.
    const QByteArray rk = W::u32(7 << 2 | 2);
    struct Case {
        const char* what;
        Records records; // between a text in A1 and a number in A3
        Records before;  // before the cells
    };
    // Most cases miss by little. A shared text cell is 6 + 4 bytes, so one more makes 11; a number
    // cell is 6 + 8, so one less makes 13. The run starts in column 0 with two numbers and should
    // end in column 1, but says 5. The workbook has one shared text, so index 1 is the first that
    // does not exist. The formulas claim 9 and 4 bytes of expression where one follows.
    const Case cases[] = {
        {"a shared text cell of 11 bytes", {{kLabelSst, W::cellHead(1, 0) + W::u32(0) + '\0'}}},
        {"a number cell of 13 bytes", {{kNumber, W::cellHead(1, 0) + number.left(7)}}},
        {"a ROW record of 15 bytes", {{kRow, QByteArray(15, '\0')}, {kNumber, W::cellHead(1, 0) + number}}},
        {"the sheet's end with content", {{kEof, W::u32(0)}}},
        {"a CONTINUE after a number", {{kNumber, W::cellHead(1, 0) + number}, {kContinue, number}}},
        {"a text longer than its record", {{kLabel, W::cellHead(1, 0) + W::u16(5) + '\0' + latin("abc")}}},
        {"a formula's text longer than its record", {{kFormula, textFormula(1, 0)}, {kString, W::u16(5) + '\0' + latin("ab")}}},
        {"a shared text the workbook does not have", {{kLabelSst, W::cellHead(1, 0) + W::u32(1)}}},
        {"a run of numbers whose last column disagrees with its count",
         {{kMulRk, W::cellHead(1, 0) + rk + W::u16(0) + rk + W::u16(5)}}},
        {"a formula whose expression runs past its record",
         {{kFormula, W::cellHead(1, 0) + number + W::u16(0) + W::u32(0) + W::u16(9) + '\x16'}}},
        {"a formula whose expression holds a token 0",
         {{kFormula, W::cellHead(1, 0) + number + W::u16(0) + W::u32(0) + W::u16(2) + '\x16' + '\0'}}},
        {"a shared formula whose expression runs past its record",
         {{kNumber, W::cellHead(1, 0) + number}, {kSharedFormula, W::u16(1) + W::u16(1) + '\0' + '\0' + '\0' + '\1' + W::u16(4) + '\x16'}}},
        {"zero bytes where a record starts (a zeroed run)", {{kNumber, W::cellHead(1, 0) + number}}, {{0x0000, {}}, {0x0000, {}}}},
        {"a CONTINUE after DIMENSIONS, a record of a fixed size", {{kNumber, W::cellHead(1, 0) + number}},
         {{kDimensions, W::u32(0) + W::u32(3) + W::u16(0) + W::u16(1) + W::u16(0)}, {kContinue, W::cellHead(1, 1) + number}}},
    };
    // The frame around each case: a shared text in A1 and a number in A3, with the case's records
    // between them, normally for row 2. `before` comes ahead of the first cell, for damage that
    // has to stand there.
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
    // The same frame with a good number in A2 has to read in full. Without this, a fault in the
    // frame itself would make every case below pass.
    const Sheet sound = read(book({{kNumber, W::cellHead(1, 0) + number}}));
    ASSERT_FALSE(sound.refused);
    EXPECT_EQ(sound.rows, (QList<QStringList>{{"可乐"}, {"7"}, {"7"}}));
    for (const Case& c : cases) {
        const Sheet sheet = read(book(c.records, c.before));
        // The reason matters too: a refusal on other grounds than damage fails the case.
        EXPECT_EQ(sheet.refused, SheetRefusal::Damaged) << c.what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << c.what;
    }
}

// What writers differ in, and what Excel reads anyway: none of it refuses
// the workbook, and the cells read as they are.
TEST(WorkbookRecords, WhatWritersDifferInIsRead)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    // None of these types carries a cell's value, so the rows have to come out the same with them
    // as without.
    constexpr quint16 kWindow1 = 0x003D, kSetup = 0x00A1, kLeftMargin = 0x0026, kSheetExt = 0x0862, kPhonetic = 0x00EF,
                      kMergeCells = 0x00E5, kExtSst = 0x00FF;
    struct Case {
        const char* what;
        Records before, after; // around the cells
    };
    // A CONTINUE is accepted here after records the reader does not know, while the test above has
    // one refused after a number. The merged range covers B1 to B2, and the text in B2 is still
    // read at its own place although it is not the range's first cell. The shared strings in the
    // sheet are an empty table, and no cell here refers to one.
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
        {"shared strings in the sheet", {{kSst, W::u32(0) + W::u32(0)}}, {}},
    };
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : c.before) book.addSheetRecord(type, body);
        book.addSheetRecord(kNumber, W::cellHead(0, 0) + W::f64(1));
        // The text stands in B2, so its row starts with an empty field. The expected rows show
        // that fields are kept up to the last value, with none added to make the rows equally
        // long.
        book.addSheetRecord(kLabel, W::cellHead(1, 1) + W::u16(1) + '\0' + latin("a"));
        for (const auto& [type, body] : c.after) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        EXPECT_FALSE(sheet.refused) << c.what;
        EXPECT_EQ(sheet.rows, (QList<QStringList>{{"1"}, {"", "a"}})) << c.what;
    }
}

// A sheet without values: Gnumeric writes its cell table as one DBCELL of
// no rows.
TEST(WorkbookRecords, AnEmptySheetReadsEmpty)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    // Names the range A1 to A1 (first 0, end 1, for rows and columns) although no cell follows.
    // The range alone must not make a row.
    const QByteArray a1 = W::u32(0) + W::u32(1) + W::u16(0) + W::u16(1) + W::u16(0);
    const QList<QPair<const char*, Records>> cases = {
        {"nothing but DIMENSIONS", {{kDimensions, a1}}},
        {"one DBCELL of no rows (Gnumeric)", {{kDimensions, a1}, {kDbCell, W::u32(0)}}},
        {"blank cells only", {{kDimensions, a1}, {kMulBlank, W::cellHead(3, 1) + W::u16(0) + W::u16(2)}}},
    };
    for (const auto& [what, records] : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : records) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        // Both checks are needed, since a refused workbook has no rows either.
        EXPECT_FALSE(sheet.refused) << what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << what;
    }
}

// Cells are read wherever they stand, as Excel, LibreOffice and xlrd read
// them: in any order, among any other records, with or without ROW and
// DBCELL records of any content; a later value at a place replaces an
// earlier one, a blank leaves it. A formula's parts apart from it are read
// over, and what follows a text's characters in its record is left.
TEST(WorkbookRecords, CellsAreReadWhereverTheyStand)
{
    using Records = QList<QPair<quint16, QByteArray>>;
    constexpr quint16 kSetup = 0x00A1;
    const QByteArray seven = W::f64(7), eight = W::f64(8);
    // Builds the 16 bytes a ROW record must have; another size would refuse the workbook whatever
    // else it says. `end` is one past the last column, so 0, 1 names column A alone.
    auto rowRecord = [](quint16 row, quint16 first, quint16 end, quint16 flags = 0x0100) {
        return W::u16(row) + W::u16(first) + W::u16(end) + W::u16(255) + QByteArray(4, '\0') + W::u16(flags) + W::u16(15);
    };
    const QByteArray a1 = W::cellHead(0, 0) + seven, b2 = W::cellHead(1, 1) + eight;
    // Rows 0 to 1 and columns 0 to 1, where a column takes only one byte, then a reserved byte, a
    // use count of 2 and an expression of one byte. Its stated length fits, so the record is well
    // formed wherever a case puts it.
    const QByteArray sharedFormula = W::u16(0) + W::u16(1) + '\0' + '\1' + '\0' + '\2' + W::u16(1) + '\x16';
    struct Case {
        const char* what;
        Records records;
        QList<QStringList> rows;
    };
    // What most cases expect: 7 in A1 and 8 in B2, in the order of the rows and not of the
    // records.
    const QList<QStringList> both{{"7"}, {"", "8"}};
    // Where a case expects other rows, a rule shows. A later value replaces an earlier one, but a
    // blank does not. A text formula that gets no text leaves its cell empty, so C2 stands after
    // two empty fields. Rows without values are left out: cells in rows 1 and 4 give two entries.
    // The zero byte after a formula's expression lies outside its stated length of 1 and is passed
    // over, while the refusal test counts it in with a length of 2.
    const Case cases[] = {
        {"in order, each row's ROW record first", {{kRow, rowRecord(0, 0, 1)}, {kNumber, a1}, {kRow, rowRecord(1, 1, 2)}, {kNumber, b2}}, both},
        {"out of order", {{kNumber, b2}, {kNumber, a1}}, both},
        {"ROW records after their cells, and a row without one", {{kNumber, a1}, {kNumber, b2}, {kRow, rowRecord(0, 0, 1)}}, both},
        {"a ROW record naming columns 0 to 0 (a row styled before its cells are written)",
         {{kRow, rowRecord(1, 0, 1)}, {kNumber, a1}, {kNumber, b2}}, both},
        {"a ROW record without the flag Excel always sets", {{kRow, rowRecord(0, 0, 1, 0)}, {kNumber, a1}, {kNumber, b2}}, both},
        {"a DBCELL of no rows first, then cells without ROW records (an empty block above the table)",
         {{kDbCell, W::u32(0)}, {kBlank, W::cellHead(0, 3)}, {kNumber, a1}, {kNumber, b2}}, both},
        {"a DBCELL pointing anywhere, and cells after it", {{kNumber, a1}, {kDbCell, W::u32(999) + W::u16(3)}, {kNumber, b2}}, both},
        {"page setup and a column's width among the cells, the sheet's window before them",
         {{kWindow2, QByteArray(18, '\0')}, {kNumber, a1}, {kSetup, QByteArray(34, '\0')}, {kColInfo, QByteArray(12, '\0')}, {kNumber, b2}},
         both},
        {"a value written again: the later one", {{kNumber, a1}, {kNumber, b2}, {kLabel, W::cellHead(0, 0) + W::u16(1) + '\0' + latin("a")}},
         {{"a"}, {"", "8"}}},
        {"a value written again in a block, after its row's ROW record", {{kRow, rowRecord(0, 0, 1)}, {kNumber, a1}, {kNumber, W::cellHead(0, 0) + eight}, {kNumber, b2}},
         {{"8"}, {"", "8"}}},
        {"a blank over a value (a merged range over filled cells)", {{kNumber, a1}, {kNumber, b2}, {kBlank, W::cellHead(1, 1)}}, both},
        {"a second, wider DIMENSIONS",
         {{kDimensions, W::u32(0) + W::u32(1) + W::u16(0) + W::u16(1) + W::u16(0)}, {kNumber, a1},
          {kDimensions, W::u32(0) + W::u32(4) + W::u16(0) + W::u16(3) + W::u16(0)}, {kNumber, W::cellHead(3, 2) + eight}},
         {{"7"}, {"", "", "8"}}},
        {"a shared formula and a formula's text after no formula of theirs (a workbook saved again)",
         {{kSharedFormula, sharedFormula}, {kString, W::u16(1) + '\0' + latin("x")}, {kNumber, a1}, {kNumber, b2}}, both},
        {"a text formula whose text comes after its shared formula and page setup",
         {{kNumber, a1}, {kFormula, textFormula(1, 1)}, {kSharedFormula, sharedFormula}, {kSetup, QByteArray(34, '\0')},
          {kString, W::u16(1) + '\0' + latin("t")}},
         {{"7"}, {"", "t"}}},
        {"a text formula without its text", {{kNumber, a1}, {kFormula, textFormula(1, 1)}, {kNumber, W::cellHead(1, 2) + eight}},
         {{"7"}, {"", "", "8"}}},
        {"a text with bytes left after it", {{kNumber, a1}, {kLabel, W::cellHead(1, 1) + W::u16(1) + '\0' + latin("ab")}},
         {{"7"}, {"", "a"}}},
        {"a rich text whose runs do not fill its record", {{kNumber, a1}, {kRString, W::cellHead(1, 1) + W::u16(1) + '\0' + latin("r") + W::u16(3) + W::u32(0)}},
         {{"7"}, {"", "r"}}},
        {"a formula with bytes left after its expression",
         {{kNumber, a1}, {kFormula, W::cellHead(1, 1) + eight + W::u16(0) + W::u32(0) + W::u16(1) + '\x16' + '\0'}}, both},
        {"records the reader does not know among the cells", {{kNumber, a1}, {0x00FE, W::cellHead(1, 0) + W::u32(0)}, {0x0867, W::u16(0x0867) + QByteArray(10, '\0')}, {kNumber, b2}},
         both},
    };
    // The workbook gets no values but the case's own, so each field of the rows can be traced to
    // one of its records.
    for (const Case& c : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        for (const auto& [type, body] : c.records) book.addSheetRecord(type, body);
        const Sheet sheet = read(book);
        EXPECT_FALSE(sheet.refused) << c.what;
        EXPECT_EQ(sheet.rows, c.rows) << c.what;
    }
}

// The rows and columns a worksheet names (DIMENSIONS) hold no value to
// them: writers name more than their values take (rows above them for a
// note or a picture, rows below), and less (the Ruby spreadsheet gem, saving
// a workbook again, leaves out the last column, or names only the column of
// a cell it added). Every value is read, whatever DIMENSIONS names, and
// without one.
TEST(WorkbookRecords, ValuesAreReadWhateverDimensionsNames)
{
    // Kept in the form the record stores, with ends one past the last: {0, 3, 2, 3} is rows 1 to 3
    // of column C, which is exactly where the values stand.
    struct Named {
        quint32 first, end;             // rows: first, last + 1
        quint16 firstColumn, columnEnd; // columns: first, last + 1
    };
    // Only the first case names the values' range as it is; the others name too much, too little,
    // another column or nothing. A record that names nothing and no record at all are separate
    // cases, hence the optional.
    const QList<QPair<const char*, std::optional<Named>>> cases = {
        {"rows 1 to 3 of column C", Named{0, 3, 2, 3}},
        {"rows below the values", Named{0, 9, 2, 3}},
        {"no DIMENSIONS at all", std::nullopt},
        {"nothing", Named{0, 0, 0, 0}},
        {"rows 1 and 2 only", Named{0, 2, 2, 3}},
        {"rows 2 and 3 only", Named{1, 3, 2, 3}},
        {"column D only", Named{0, 3, 3, 4}},
    };
    for (const auto& [what, named] : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        if (!named) book.leaveOutDimensions();
        else book.addSheetRecord(kDimensions, W::u32(named->first) + W::u32(named->end) + W::u16(named->firstColumn)
                                                  + W::u16(named->columnEnd) + W::u16(0));
        // The values 0, 1 and 2 go to C1, C2 and C3 in every case. The 0 also shows that a number
        // of zero is a value and not an empty cell.
        for (quint16 row : {0, 1, 2}) book.addSheetRecord(kNumber, W::cellHead(row, 2) + W::f64(row));
        const Sheet sheet = read(book);
        EXPECT_FALSE(sheet.refused) << what;
        // The same rows for all cases: naming rows 4 to 9 adds no empty ones, and naming only
        // column D does not hide column C.
        EXPECT_EQ(sheet.rows, (QList<QStringList>{{"", "", "0"}, {"", "", "1"}, {"", "", "2"}})) << what;
    }
}

} // namespace
