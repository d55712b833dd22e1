// The workbook and dBASE readers on files written by other programs, and on
// files cut short or not of their kind.
#include "platform/office/code_page.h"
#include "platform/office/dbase_table.h"
#include "platform/office/workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString fixture(const char* name) { return QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name; }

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
