// The workbook and dBASE readers on files written by other programs, and on
// files cut short or not of their kind.
#include "platform/office/code_page.h"
#include "platform/office/dbase_table.h"
#include "platform/office/workbook.h"
#include "platform/office/xls_reader/worksheet.h"
#include "sheet_reading.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

QString fixture(const char* name) { return QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name; }
QString corpusFile(const char* name) { return QStringLiteral(TIVOMA_FIXTURES_DIR "/corpus/") + name; }

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of a fixture in a temporary folder, changed by `edit`.
class Copies {
public:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// Everything a reader gives: its rows, the place of each, and why it could
// not open the file or read it to the end.
struct Read {
    QList<QStringList> rows;
    QStringList places;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

using Opener = std::unique_ptr<pf::RowSource> (*)(const QString&, QString*);

Read readAll(Opener open, const QString& path)
{
    Read read;
    const std::unique_ptr<pf::RowSource> source = open(path, &read.error);
    if (!source) return read;
    std::vector<QStringView> fields;
    while (source->next(fields)) {
        QStringList row;
        for (QStringView f : fields) row << f.toString();
        read.rows << row;
        read.places << source->place();
    }
    read.error = source->failure();
    return read;
}

void expectRows(const Read& t, const QList<QStringList>& rows, const QStringList& places)
{
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(t.rows, rows);
    EXPECT_EQ(t.places, places);
}

Read workbook(const QString& path) { return readAll(pf::office::openWorkbook, path); }
Read dbase(const QString& path) { return readAll(pf::office::openDbaseTable, path); }

TEST(Workbook, CellsAsTheSheetShowsThemFromTheFirstSheet)
{
    expectRows(workbook(fixture("xlwt.xls")),
               {{"流水号", "品名", "零售价", "数量", "日期", "备注"},
                {"5001", "目录", "3.5", "12", "2024-03-08", "整箱"},
                {"5002", "Café 咖啡", "0.1", "-7"},
                {"6902943000014", "礼盒\t装"}},
               {"工作表「商品」第 1 行", "工作表「商品」第 2 行", "工作表「商品」第 3 行", "工作表「商品」第 4 行"});
    expectRows(workbook(fixture("writeexcel.xls")),
               {{"流水号", "品名", "零售价", "日期"},
                {"8001", "可口可乐", "3.5", "2023-12-31"},
                {"8002", "雪碧", "120"}},
               {"工作表「目录」第 1 行", "工作表「目录」第 2 行", "工作表「目录」第 3 行"});
}

TEST(Workbook, TheSheetSavedInFront)
{
    expectRows(workbook(fixture("active.xls")), {{"表头"}, {"商品"}}, {"工作表「商品」第 1 行", "工作表「商品」第 2 行"});
}

TEST(Workbook, EmptyTextCellsReadAsEmptyCells)
{
    // Written by SheetJS: shared strings, some of them empty.
    const Read read = workbook(fixture("workbook-with-empty-text-cells.xls"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 13);
    EXPECT_EQ(read.rows[0].size(), 15);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(read.rows[i].value(0), QString::number(9000 + i));
    EXPECT_EQ(read.rows[2].value(10), ""); // 降价 left empty
    EXPECT_EQ(read.rows[2].value(11), "张伟");
}

TEST(Workbook, ASheetWhoseFirstRowIsEmpty)
{
    // Written by SheetJS: the first row left empty, twelve products below.
    const Read read = workbook(fixture("blank-first-row.xls"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 13);
    EXPECT_TRUE(read.rows[0].isEmpty());
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(read.rows[i].value(0), QString::number(7000 + i));
}

// Texts longer than a record holds, as cells and as formulas' results, from
// LibreOffice, Gnumeric and Gnumeric's Excel 95 in the Chinese code page:
// the same sheet from each, every text whole.
TEST(Workbook, LongTextsReadWholeFromEveryWriter)
{
    QString digits, chinese;
    for (int i = 0; i < 1500; ++i) digits += QStringLiteral("%1,").arg(i, 5, 10, QLatin1Char('0'));
    for (int i = 0; i < 9000; ++i) chinese += QStringLiteral("农夫山泉茶叶礼盒")[i % 8];
    const QString switching = QString(8300, u'x') + u'茶' + QString(700, u'y');
    const QString rich = QStringLiteral("礼盒装").repeated(3000);
    const QString ab = QStringLiteral("ab").repeated(4500), tea = QString(9000, u'茶');
    const QString teaAfterA = u'x' + QString(8300, u'a') + u'茶';
    const Read expected = workbook(fixture("libreoffice-long-texts.xls"));
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
    ASSERT_EQ(expected.rows.size(), 6);
    EXPECT_EQ(expected.rows[1].mid(9), (QStringList{digits, ab}));
    EXPECT_EQ(expected.rows[2].mid(9), (QStringList{chinese, tea}));
    EXPECT_EQ(expected.rows[3].mid(9), (QStringList{switching, teaAfterA}));
    EXPECT_EQ(expected.rows[5].mid(8), (QStringList{QStringLiteral("雪碧（箱）"), rich, QStringLiteral("雪碧（箱）")}));
    for (const char* file : {"gnumeric-long-texts.xls", "gnumeric-excel95-long-texts.xls"}) {
        const Read read = workbook(fixture(file));
        ASSERT_TRUE(read.ok()) << file << ": " << read.error.toStdString();
        EXPECT_EQ(read.rows, expected.rows) << file;
    }
    // A formula's text of 9,000 characters in a column the import does not fill.
    const Read tea17 = workbook(fixture("long-formula-text.xls"));
    ASSERT_TRUE(tea17.ok()) << tea17.error.toStdString();
    ASSERT_EQ(tea17.rows.size(), 9);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(tea17.rows[i].value(0), QString::number(7100 + i));
        EXPECT_EQ(tea17.rows[i].value(16), tea);
    }
    // JExcelApi's copy of it: the text goes on without an option byte, a character cut in two.
    EXPECT_EQ(workbook(corpusFile("jxl-copy-libreoffice-long-formula-text.xls")).rows, tea17.rows);
}

// Gnumeric's Excel 95 in the Chinese code page: the euro sign, which
// Windows' table has at 0x80 and GB18030 has not, among other signs; and
// rich texts of more than 255 formatting runs, whose one-byte count wraps
// and so does not fill the record: each text whole (LibreOffice agrees on
// every cell but cuts these long texts at their first record's end).
TEST(Workbook, Excel95SignsAndRichTextsOfManyRuns)
{
    const Read signs = workbook(corpusFile("euro-sign-excel95-cp936-gnumeric.xls"));
    ASSERT_TRUE(signs.ok()) << signs.error.toStdString();
    ASSERT_EQ(signs.rows.size(), 9);
    EXPECT_EQ(signs.rows[1], (QStringList{"1", "欧元价商品", "价格€12（含税）", "12"}));
    EXPECT_EQ(signs.rows[2], (QStringList{"2", "特殊符号", "·—×÷①②㎡〇￥…‘’“”", "3.5"}));

    QString segments;
    for (int i = 0; i < 300; ++i) segments += QStringLiteral("第%1段红字普通文字，").arg(i);
    const Read rich = workbook(corpusFile("rich-text-run-count-wrapped-excel95-gnumeric.xls"));
    ASSERT_TRUE(rich.ok()) << rich.error.toStdString();
    ASSERT_EQ(rich.rows.size(), 11);
    EXPECT_EQ(rich.rows[2].mid(0, 3), (QStringList{"4102", "金龙鱼大米", "5kg"}));
    EXPECT_EQ(rich.rows[2].value(14), segments);
    EXPECT_EQ(rich.rows[3].value(14), QStringLiteral("抢购").repeated(1200));
    EXPECT_EQ(rich.rows[10].value(0), "4110");
}

// The Ruby spreadsheet gem's re-save of an Excel workbook lists its chart
// sheet as a worksheet, which xlrd cannot get past; the worksheet in front
// reads as LibreOffice shows it.
TEST(Workbook, TheWorksheetBesideAChartSheetListedAsOne)
{
    const Read read = workbook(corpusFile("chart-sheet-listed-as-worksheet-ruby-gem.xls"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 10);
    EXPECT_EQ(read.rows[0], (QStringList{"Date", "Open", "High", "Low", "Close"}));
    EXPECT_EQ(read.rows[1], (QStringList{"2004-08-19", "100", "104.06", "95.96", "100.34", "", "5.5"}));
    EXPECT_EQ(read.places[0], "工作表「Sheet1」第 1 行");
}

TEST(Workbook, FilesThatAreNoWholeWorkbookFail)
{
    Copies copies;
    const QByteArray book = bytesOf(fixture("xlwt.xls"));
    ASSERT_GT(book.size(), 2048);
    struct Case {
        const char* what;
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {"cut in half", copies.write("half.xls", book.left(book.size() / 2)), "已损坏"},
        {"header only", copies.write("head.xls", book.left(512)), "已损坏"},
        {"one byte changed", fixture("damaged-workbook.xls"), "已损坏"},
        {"a cell record's length changed", fixture("damaged-cell-record-length.xls"), "已损坏"},
        {"a cell record turned into the sheet's end", fixture("damaged-early-sheet-end.xls"), "已损坏"},
        {"a compound file without a workbook",
         copies.write("doc.xls", QByteArray(book).replace(QByteArray("W\0o\0r\0k\0b\0o\0o\0k", 15),
                                                         QByteArray("D\0o\0c\0u\0m\0e\0n\0t", 15))),
         "没有 Excel 工作簿"},
        {"text named .xls", copies.write("text.xls", "流水号\t品名\t\r\n1\t可乐\t\r\n"), "没有 Excel 工作簿"},
        {"empty", copies.write("empty.xls", {}), "无法读取"},
        {"missing", copies.write("x.xls", {}) + "-missing", "无法读取"},
    };
    for (const Case& c : cases) {
        const Read t = workbook(c.path);
        EXPECT_TRUE(t.error.contains(QString::fromUtf8(c.says))) << c.what << ": " << t.error.toStdString();
        EXPECT_TRUE(t.rows.isEmpty()) << c.what;
    }
}

// A copy cut short, wherever: where a byte that its workbook needs is lost
// (of the workbook stream, the directory, the tables that lead to them) it is
// damaged, never a file without a workbook; where only bytes that nothing
// uses are lost (a last sector's unused end), it reads as the whole file.
TEST(Workbook, AWorkbookCutShortIsDamagedOrReadWhole)
{
    for (const char* file : {"xlwt.xls", "excel-names.xls", "libreoffice-long-texts.xls", "sheetjs-excel95.xls",
                             "unpadded-workbook-last-poi.xls"}) {
        const QByteArray book = bytesOf(fixture(file));
        ASSERT_GT(book.size(), 2048) << file;
        const test::SheetReading whole = test::readWorkbookFile(book);
        ASSERT_FALSE(whole.refused) << file;
        int damaged = 0;
        for (qsizetype cut = 8; cut < book.size(); cut += cut % 512 == 8 ? 292 : 220) { // within and at sector ends
            const test::SheetReading r = test::readWorkbookFile(book.left(cut));
            if (r.refused) {
                EXPECT_EQ(r.refused, xls::SheetRefusal::Damaged) << file << " cut at " << cut;
                ++damaged;
            } else {
                EXPECT_EQ(r.rows, whole.rows) << file << " cut at " << cut;
            }
        }
        EXPECT_GT(damaged, 0) << file;
    }
}

// Files that end at the last byte their last sector uses read as padded
// ones, whatever that sector holds; one byte of the workbook's data less is
// damage. Only the file's own workbook counts, never one embedded in it as
// an object, whatever the directory lists first.
TEST(Workbook, TheFilesOwnWorkbookWhereverItsBytesEnd)
{
    const auto corpus = [](const char* name) { return QStringLiteral(TIVOMA_FIXTURES_DIR "/corpus/") + name; };
    const auto padded = [](QByteArray bytes) { return bytes.append(QByteArray(-(bytes.size() - 512) & 511, '\0')); };
    struct Case {
        const char* what;
        QString file;
        QString readsAs; // empty: its own bytes padded out to whole sectors
    };
    const Case cases[] = {
        {"the workbook's data last", fixture("unpadded-workbook-last-poi.xls"), {}},
        {"the directory last", corpus("unpadded-directory-last-xlwt.xls"), {}},
        {"the sector table last", corpus("unpadded-table-last-gnumeric.xls"), {}},
        {"an embedded workbook listed before the file's own",
         fixture("embedded-workbook-object-listed-first.xls"), corpus("first-row-height-only-xlwt.xls")},
        {"an Excel 95 workbook holding an Excel 97 object",
         fixture("excel95-with-embedded-excel97-object.xls"), corpus("notes-on-empty-cells-gnumeric-excel95.xls")},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = bytesOf(c.file);
        const test::SheetReading r = test::readWorkbookFile(bytes);
        ASSERT_FALSE(r.refused) << c.what;
        EXPECT_GT(r.rows.size(), 10) << c.what;
        const test::SheetReading same = test::readWorkbookFile(c.readsAs.isEmpty() ? padded(bytes) : bytesOf(c.readsAs));
        EXPECT_EQ(same.refused, r.refused) << c.what;
        EXPECT_EQ(same.rows, r.rows) << c.what;
    }
    const QByteArray cut = bytesOf(fixture("damaged-cut-inside-workbook-poi.xls"));
    EXPECT_EQ(cut, bytesOf(fixture("unpadded-workbook-last-poi.xls")).chopped(1));
    EXPECT_EQ(test::readWorkbookFile(cut).refused, xls::SheetRefusal::Damaged);
}

TEST(DbaseTable, RecordsNotDeletedWithTheirTextsDecoded)
{
    expectRows(dbase(fixture("gbk.dbf")), {{"7001", "目录", "3.50", "2024-03-08"}, {"7003", "农夫山泉", "2.00", ""}},
               {"第 1 条记录", "第 3 条记录"});
}

TEST(DbaseTable, TheLanguageByteChoosesTheCodePage)
{
    Copies copies;
    struct Case {
        const char* file;
        unsigned char driver;
        QString name; // the first record's first text field
        bool equal;
    };
    const Case cases[] = {
        {"gbk.dbf", 0x00, "目录", true},         // none given: the shop's code page
        {"gbk.dbf", 0x57, "目录", true},         // generic ANSI: the shop's code page
        {"gbk.dbf", 0x4D, "目录", true},         // GBK
        {"gbk.dbf", 0x7A, "目录", true},         // PRC Windows
        // Windows' code page 936 under each of those bytes: a lone 0x80 is €.
        {"euro-sign-cp936-dbase-4d.dbf", 0x00, "法国红酒（原价€39）", true},
        {"euro-sign-cp936-dbase-4d.dbf", 0x57, "法国红酒（原价€39）", true},
        {"euro-sign-cp936-dbase-4d.dbf", 0x4D, "法国红酒（原价€39）", true},
        {"euro-sign-cp936-dbase-4d.dbf", 0x7A, "法国红酒（原价€39）", true},
        {"latin.dbf", 0x03, "Café crème", true}, // Windows Western
        {"latin.dbf", 0x57, "Café crème", false}, // generic ANSI is GB18030 here
    };
    for (const Case& c : cases) {
        QByteArray bytes = bytesOf(fixture(c.file));
        bytes[29] = char(c.driver);
        const Read t = dbase(copies.write("t.dbf", bytes));
        ASSERT_TRUE(t.ok()) << t.error.toStdString();
        const QStringList& first = t.rows[0];
        const QString name = first.size() > 1 ? first[1] : first[0];
        EXPECT_EQ(name == c.name, c.equal) << c.file << " " << int(c.driver) << " " << name.toStdString();
    }
}

TEST(DbaseTable, EndingsOfAnyCaseAndDamagedTables)
{
    Copies copies;
    const QByteArray table = bytesOf(fixture("gbk.dbf"));
    EXPECT_TRUE(dbase(copies.write("GBK.Dbf", table)).ok());

    const Read cut = dbase(copies.write("cut.dbf", table.left(table.size() - 6)));
    ASSERT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error.contains("第 3 条记录")) << cut.error.toStdString();
    EXPECT_TRUE(cut.rows.isEmpty());

    EXPECT_FALSE(dbase(copies.write("head.dbf", table.left(20))).ok());
    EXPECT_FALSE(dbase(copies.write("none.dbf", {})).ok());
}

TEST(CodePage, InvalidBytesBecomeReplacementsAndDecodingGoesOn)
{
    pf::office::CodePageDecoder gb(pf::office::kShopCodePage);
    ASSERT_TRUE(gb.isValid());
    EXPECT_EQ(gb.decode(QByteArray("\xC4\xBF\xC2\xBC")), "目录");
    EXPECT_EQ(gb.decode(QByteArray("a\xFF" "b")), QString("a\uFFFDb"));
    EXPECT_EQ(gb.decode(QByteArray("\xC4")), QString("\uFFFD")); // cut-off pair
    EXPECT_EQ(gb.decode("plain"), "plain");
}

} // namespace
