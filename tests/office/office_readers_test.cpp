// The workbook and dBASE readers on files written by other programs, and on
// files cut short or not of their kind.
#include "platform/office/active_sheet.h"
#include "platform/office/code_page.h"
#include "platform/office/dbase_table.h"
#include "platform/office/workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pf::office::StringTable;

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

void expectRows(const StringTable& t, const QList<QStringList>& rows, const std::vector<long>& numbers)
{
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(t.rows, rows);
    EXPECT_EQ(t.numbers, numbers);
}

TEST(Workbook, CellsAsTheSheetShowsThemFromTheFirstSheet)
{
    expectRows(pf::office::readWorkbook(fixture("xlwt.xls")),
               {{"流水号", "品名", "零售价", "数量", "日期", "备注"},
                {"5001", "目录", "3.5", "12", "2024-03-08", "整箱"},
                {"5002", "Café 咖啡", "0.1", "-7"},
                {"6902943000014", "礼盒\t装"}},
               {1, 2, 3, 4});
    expectRows(pf::office::readWorkbook(fixture("writeexcel.xls")),
               {{"流水号", "品名", "零售价", "日期"},
                {"8001", "可口可乐", "3.5", "2023-12-31"},
                {"8002", "雪碧", "120"}},
               {1, 2, 3});
}

TEST(Workbook, TheSheetSavedInFront)
{
    expectRows(pf::office::readWorkbook(fixture("active.xls")), {{"表头"}, {"商品"}}, {1, 2});
    // A damaged compound file names no sheet: the first one.
    EXPECT_EQ(pf::office::activeWorksheet(bytesOf(fixture("active.xls")).left(700)), 0);
    EXPECT_EQ(pf::office::activeWorksheet(bytesOf(fixture("active.xls"))), 1);
    EXPECT_EQ(pf::office::activeWorksheet(bytesOf(fixture("writeexcel.xls"))), 0);
}

TEST(Workbook, FilesThatAreNoWholeWorkbookFail)
{
    Copies copies;
    const QByteArray book = bytesOf(fixture("xlwt.xls"));
    ASSERT_GT(book.size(), 2048);
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"cut in half", copies.write("half.xls", book.left(book.size() / 2))},
        {"header only", copies.write("head.xls", book.left(512))},
        {"text named .xls", copies.write("text.xls", "流水号\t品名\t\r\n1\t可乐\t\r\n")},
        {"empty", copies.write("empty.xls", {})},
        {"missing", copies.write("x.xls", {}) + "-missing"},
    };
    for (const Case& c : cases) {
        const StringTable t = pf::office::readWorkbook(c.path);
        EXPECT_FALSE(t.ok()) << c.what;
        EXPECT_TRUE(t.rows.isEmpty()) << c.what;
    }
}

TEST(DbaseTable, RecordsNotDeletedWithTheirTextsDecoded)
{
    expectRows(pf::office::readDbaseTable(fixture("gbk.dbf")),
               {{"7001", "目录", "3.50", "2024-03-08"}, {"7003", "农夫山泉", "2.00", ""}}, {1, 3});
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
        const StringTable t = pf::office::readDbaseTable(copies.write("t.dbf", bytes));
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
    EXPECT_TRUE(pf::office::readDbaseTable(copies.write("GBK.Dbf", table)).ok());

    const StringTable cut = pf::office::readDbaseTable(copies.write("cut.dbf", table.left(table.size() - 6)));
    ASSERT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error.contains("第 3 条记录")) << cut.error.toStdString();
    EXPECT_TRUE(cut.rows.isEmpty());

    EXPECT_FALSE(pf::office::readDbaseTable(copies.write("head.dbf", table.left(20))).ok());
    EXPECT_FALSE(pf::office::readDbaseTable(copies.write("none.dbf", {})).ok());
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
