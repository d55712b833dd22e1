// Every kind of cell a workbook writer may use, each in a row of its own, read
// as the sheet shows it: none of them may make the reader refuse the workbook.
#include "platform/office/workbook.h"
#include "workbook_writer.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using test::WorkbookWriter;

namespace {

constexpr quint16 kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabel = 0x0204, kRString = 0x00D6,
                  kLabelSst = 0x00FD, kBoolErr = 0x0205, kBlank = 0x0201, kMulBlank = 0x00BE, kFormula = 0x0006,
                  kString = 0x0207;
// Cell formats: 0 General, 1 a date, 2 the shop's own date, 3 date and time, 4 a time; Excel's
// built-in Chinese formats: 5 year, month and day, 6 year and month, 7 hours, minutes and seconds;
// elapsed time: 8 [h]:mm, 9 the built-in [h]:mm:ss, 10 [h]"小时"mm"分", 11 [mm]:ss, 12 [s].
constexpr quint16 kGeneral = 0, kDate = 1, kChineseDate = 2, kDateTime = 3, kTime = 4, kBuiltInChineseDate = 5,
                  kBuiltInYearMonth = 6, kBuiltInChineseTime = 7, kHours = 8, kBuiltInHours = 9, kChineseHours = 10,
                  kMinutes = 11, kSeconds = 12;
constexpr quint16 kFormula4 = 0x0406; // a FORMULA under Excel 4's number, as JExcelApi copies formulas

QByteArray rk(qint32 whole) { return WorkbookWriter::u32(quint32(whole) << 2 | 2); }
QByteArray rkCents(qint32 cents) { return WorkbookWriter::u32(quint32(cents) << 2 | 3); }
QByteArray formulaResult(QByteArray result) { return result + WorkbookWriter::u16(0) + WorkbookWriter::u32(0) + WorkbookWriter::u16(0); }
QByteArray specialResult(quint8 kind, quint8 value = 0)
{
    return QByteArray(1, char(kind)) + '\0' + char(value) + QByteArray(3, '\0') + WorkbookWriter::u16(0xFFFF);
}

// The workbook written to a file and opened as the import opens it; null when refused.
std::unique_ptr<pf::RowSource> openBook(const WorkbookWriter& book, const QTemporaryDir& dir)
{
    const QString path = dir.filePath("cells.xls");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(book.file()) < 0) return nullptr;
    file.close();
    QString why;
    auto source = pf::office::openWorkbook(path, &why);
    EXPECT_TRUE(source) << why.toStdString();
    return source;
}

struct Row {
    const char* what;
    QList<QPair<quint16, QByteArray>> records; // type, body after the cell's row, column and format
    QStringList expected;                      // the row as read; empty: a row without a value
};

TEST(WorkbookCells, EveryKindReadsAsTheSheetShowsIt)
{
    using W = WorkbookWriter;
    // Shared strings: texts, an empty one, one cut by a record's end that goes
    // on in 16-bit characters, and one with formatting runs.
    const QString longText = QString(300, u'x') + QStringLiteral("农夫山泉");
    WorkbookWriter book;
    book.setSharedStrings({QStringLiteral("可乐"), QString(), longText, QStringLiteral("礼盒装")}, 200);
    for (quint16 format : {0, 14, 164, 22, 20, 31, 57, 33, 165, 46, 166, 167, 168}) book.addCellFormat(format);
    book.addFormat(164, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
    book.addFormat(165, QStringLiteral("[h]:mm"));
    book.addFormat(166, QStringLiteral("[h]\"小时\"mm\"分\""));
    book.addFormat(167, QStringLiteral("[mm]:ss"));
    book.addFormat(168, QStringLiteral("[s]"));

    const QList<Row> rows = {
        {"shared texts", {{kLabelSst, W::u32(0)}, {kLabelSst, W::u32(2)}}, {"可乐", longText}},
        {"an empty shared text", {{kLabelSst, W::u32(1)}, {kLabelSst, W::u32(3)}}, {"", "礼盒装"}},
        {"inline texts, 16- and 8-bit", {{kLabel, W::unicodeString(QStringLiteral("雪碧"))}, {kLabel, W::unicodeString("abc", false)}},
         {"雪碧", "abc"}},
        {"an empty inline text", {{kLabel, W::unicodeString(QString())}, {kRString, W::unicodeString("x", false) + W::u16(0)}},
         {"", "x"}},
        {"numbers", {{kNumber, W::f64(3.5)}, {kRk, rk(12)}, {kRk, rkCents(350)}}, {"3.5", "12", "3.5"}},
        {"prices and other numbers with decimals",
         {{kNumber, W::f64(4.25)}, {kNumber, W::f64(-0.05)}, {kNumber, W::f64(123456789.99)}, {kNumber, W::f64(12.3)},
          {kNumber, W::f64(0.07)}, {kNumber, W::f64(2.675)}, {kNumber, W::f64(1234567890.12)}},
         {"4.25", "-0.05", "123456789.99", "12.3", "0.07", "2.675", "1234567890.12"}},
        {"numbers too small or large for 15 decimals",
         {{kNumber, W::f64(1.25e-20)}, {kNumber, W::f64(-2.5e-7)}, {kNumber, W::f64(1e20)}, {kNumber, W::f64(0.1 + 0.2)}},
         {"0.0000000000000000000125", "-0.00000025", "100000000000000000000", "0.3"}},
        {"several numbers in one record", {{kMulRk, rk(1) + W::u16(kGeneral) + rk(-2) + W::u16(1)}},
         {"1", "-2"}},
        {"true, false and an error value", {{kBoolErr, QByteArray("\x01\x00", 2)}, {kBoolErr, QByteArray("\x00\x00", 2)},
                                            {kBoolErr, QByteArray("\x07\x01", 2)}},
         {"1", "0"}},
        {"blank cells only", {{kBlank, {}}, {kMulBlank, W::u16(kGeneral) + W::u16(2)}}, {}},
        {"formula results",
         {{kFormula, formulaResult(W::f64(7))}, {kFormula, formulaResult(specialResult(0))},
          {kString, W::unicodeString(QStringLiteral("公式"))}, {kFormula, formulaResult(specialResult(3))},
          {kFormula, formulaResult(specialResult(1, 1))}},
         {"7", "公式", "", "1"}},
        {"dates and times", {{kNumber, W::f64(45359)}, {kRk, rk(45359)}, {kNumber, W::f64(45359.5)}, {kNumber, W::f64(0.75)}},
         {"2024-03-08", "2024-03-08", "2024-03-08 12:00:00", "18:00:00"}},
        {"dates and a time in Excel's built-in Chinese formats", {{kNumber, W::f64(23459)}, {kRk, rk(45359)}, {kNumber, W::f64(0.75)}},
         {"1964-03-23", "2024-03-08", "18:00:00"}},
        {"durations: whole days counted in, never the time of day",
         {{kNumber, W::f64(3.25)}, {kNumber, W::f64(1.5)}, {kNumber, W::f64(2.0868055555555554)}, {kNumber, W::f64(0.0625)},
          {kRk, rk(3)}},
         {"78:00:00", "36:00:00", "50:05:00", "01:30:00", "72:00:00"}},
        {"formulas under Excel 4's record number",
         {{kFormula4, formulaResult(W::f64(5))}, {kFormula4, formulaResult(specialResult(0))},
          {kString, W::unicodeString(QStringLiteral("复制"))}},
         {"5", "复制"}},
    };
    // The cell formats that go with the date rows' cells.
    const QMap<QByteArray, QList<quint16>> dateFormats = {
        {"dates and times", {kDate, kChineseDate, kDateTime, kTime}},
        {"dates and a time in Excel's built-in Chinese formats", {kBuiltInChineseDate, kBuiltInYearMonth, kBuiltInChineseTime}},
        {"durations: whole days counted in, never the time of day", {kHours, kBuiltInHours, kChineseHours, kMinutes, kSeconds}},
    };
    quint16 r = 0;
    for (const Row& row : rows) {
        quint16 column = 0;
        for (const auto& [type, body] : row.records) {
            if (type == kString) { // belongs to the formula before it
                book.addSheetRecord(type, body);
                continue;
            }
            const quint16 xf = dateFormats.value(row.what).value(column, kGeneral);
            book.addSheetRecord(type, W::cellHead(r, column, xf) + body);
            column += type == kMulRk || type == kMulBlank ? 2 : 1;
        }
        ++r;
    }

    QTemporaryDir dir;
    const auto source = openBook(book, dir);
    ASSERT_TRUE(source);
    std::vector<QStringView> fields;
    int sheetRow = 0;
    for (const Row& row : rows) {
        ++sheetRow;
        ASSERT_TRUE(source->next(fields)) << row.what;
        QStringList got;
        for (QStringView f : fields) got << f.toString();
        EXPECT_EQ(got, row.expected) << row.what;
        EXPECT_EQ(source->place(), QStringLiteral("工作表「Sheet」第 %1 行").arg(sheetRow)) << row.what;
    }
    EXPECT_FALSE(source->next(fields));
}

// A sheet has 256 columns: a cell beyond them was moved there, and the
// workbook is damaged (a text formula's text must not go to another cell).
TEST(WorkbookCells, ACellBeyondTheLastColumnRefusesTheWorkbook)
{
    using W = WorkbookWriter;
    const QList<QPair<const char*, QList<QPair<quint16, QByteArray>>>> cases = {
        {"a text formula in column 301",
         {{kFormula, W::cellHead(0, 300) + formulaResult(specialResult(0))}, {kString, W::unicodeString(QStringLiteral("越界"))}}},
        {"a number in column 257", {{kNumber, W::cellHead(0, 256) + W::f64(1)}}},
        {"a run of numbers that ends in column 257", {{kMulRk, W::cellHead(0, 255) + rk(1) + W::u16(0) + rk(2) + W::u16(256)}}},
    };
    for (const auto& [what, records] : cases) {
        WorkbookWriter book;
        book.addCellFormat(0);
        book.addSheetRecord(kLabel, W::cellHead(0, 0) + W::unicodeString(QStringLiteral("可乐")));
        for (const auto& [type, body] : records) book.addSheetRecord(type, body);
        QTemporaryDir dir;
        const QString path = dir.filePath("cells.xls");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(book.file()) > 0);
        file.close();
        QString why;
        EXPECT_FALSE(pf::office::openWorkbook(path, &why)) << what;
        EXPECT_EQ(why, QStringLiteral("工作簿已损坏，读不出来。")) << what;
    }
}

} // namespace
