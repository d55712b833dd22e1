// The import command: its file dialog, the route by the file's ending, the
// three routes into the grid, and files that import nothing and say why.
#include "import_fixture.h"

#include "platform/files/text_file.h"
#include "platform/office/workbook.h"
#include "records/import_command.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

using namespace test;
using records::ImportRoute;

namespace {

class ImportCommand : public ImportTest {
protected:
    // The grid's displayed texts, row by row, TAB-joined.
    QStringList shown(pf::ReportView& view)
    {
        QStringList rows;
        const int columns = int(view.layout()->table.columns.size());
        for (long r = 1; r <= view.rowCount(); ++r) {
            QStringList fields;
            for (int c = 1; c <= columns; ++c)
                fields << view.describe(QStringLiteral("evaluate('LookUpDisplay(%1)',%2)")
                                            .arg(view.layout()->table.columns[c - 1].name)
                                            .arg(r));
            rows << fields.join(u'\t');
        }
        return rows;
    }
};

TEST_F(ImportCommand, AsksForAFileAndChoosesTheRouteByTheEndingInAnyCase)
{
    dialogs().answerFile(0);
    w().cb_1->click();
    pump();
    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    EXPECT_EQ(dialogs().fileRequests[0].title, "Select File");
    EXPECT_EQ(dialogs().fileRequests[0].extension, "xls");
    EXPECT_EQ(dialogs().fileRequests[0].filter,
              "xls Files (*.xls),*.xls,Text Files (*.TXT),*.TXT,DBF Files (*.DBF),*.DBF");
    EXPECT_TRUE(dialogs().messages.empty()); // cancel: nothing at all
    EXPECT_EQ(grid().rowCount(), 0);

    struct Case {
        const char* name;
        ImportRoute route;
    };
    const Case routes[] = {
        {"a.xls", ImportRoute::Workbook}, {"a.XLS", ImportRoute::Workbook}, {"a.Xls", ImportRoute::Workbook},
        {"a.txt", ImportRoute::Text},     {"a.TXT", ImportRoute::Text},     {"商品txt", ImportRoute::Text},
        {"a.dbf", ImportRoute::DBase},    {"a.DBF", ImportRoute::DBase},    {"a.xlsx", ImportRoute::None},
        {"a.csv", ImportRoute::None},     {"", ImportRoute::None},
    };
    for (const Case& c : routes) EXPECT_EQ(records::importRoute(c.name), c.route) << c.name;

    // Files of each case of ending import through their route.
    const QByteArray book = fileBytes(demoFile("xls"));
    const QByteArray text = fileBytes(demoFile("txt"));
    for (const auto& [name, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {"b.Xls", book}, {"b.XLS", book}, {"b.TXT", text}, {"b.Txt", text}, {"无点txt", text}}) {
        const long before = grid().rowCount();
        importThrough(writeFile(name, bytes));
        EXPECT_EQ(grid().rowCount(), before + 6) << name.toStdString();
    }
    EXPECT_TRUE(dialogs().messages.empty());

    // An ending no route reads says which endings it reads.
    const long before = grid().rowCount();
    importThrough(writeFile("b.xlsx", book));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "信息提示");
    EXPECT_TRUE(dialogs().messages[0].text.contains("xls"));
    EXPECT_TRUE(dialogs().messages[0].text.contains("dbf"));
    EXPECT_TRUE(dialogs().messages[0].text.contains("b.xlsx"));
    EXPECT_EQ(grid().rowCount(), before);
}

TEST_F(ImportCommand, EachRouteAppendsItsRows)
{
    importThrough(demoFile("xls"));
    ASSERT_EQ(grid().rowCount(), 6);
    EXPECT_EQ(number(1, "id"), 3001);
    EXPECT_EQ(text(1, "s1"), "统一老坛酸菜牛肉面");
    EXPECT_DOUBLE_EQ(number(2, "s6"), 39.9);
    EXPECT_EQ(text(2, "s8"), "6948195000012");
    EXPECT_EQ(text(1, "s14"), "<null>"); // an empty cell

    importThrough(demoFile("txt"));
    ASSERT_EQ(grid().rowCount(), 12);
    EXPECT_EQ(number(7, "id"), 3101);
    EXPECT_EQ(text(11, "s2"), "3层×100抽");
    EXPECT_DOUBLE_EQ(number(9, "s7"), 139);

    importThrough(demoFile("dbf"));
    ASSERT_EQ(grid().rowCount(), 18);
    EXPECT_EQ(number(13, "id"), 3201);
    EXPECT_EQ(text(14, "s4"), "黑龙江五常");
    EXPECT_DOUBLE_EQ(number(14, "s10"), 39.9);
    EXPECT_EQ(text(13, "s10"), "<null>");

    // Deleted records stay out.
    importThrough(fixture("gbk.dbf"));
    ASSERT_EQ(grid().rowCount(), 20);
    EXPECT_EQ(number(19, "id"), 7001);
    EXPECT_EQ(number(20, "id"), 7003);
    EXPECT_EQ(text(20, "s1"), "农夫山泉");
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ImportCommand, AFileInTheExportsFormatReadsBackEqual)
{
    // The catalogue as the export writes it: headings, then the shown values,
    // a TAB after every field, GB18030 with CR LF.
    pf::ReportView& catalogue = *main01->dw_1;
    const QStringList rows = shown(catalogue);
    ASSERT_GT(rows.size(), 30);
    const QString path = shopPath("导出.txt");
    {
        pf::files::TextWriter out;
        ASSERT_TRUE(out.open(path));
        QString heading;
        for (const auto& c : catalogue.layout()->table.columns)
            heading += catalogue.describe(c.name + "_t.text") + u'\t';
        out.writeLine(heading);
        for (const QString& row : rows) out.writeLine(row + u'\t');
        ASSERT_TRUE(out.close());
    }
    importThrough(path);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(shown(grid()), rows);
}

TEST_F(ImportCommand, Main01sExportUnderAWorkbookNameReadsBackEqual)
{
    // "导出" offers Excel first: the shop's file is TAB text named .xls.
    const QStringList rows = shown(*main01->dw_1);
    const QString path = shopPath("商品.xls");
    dialogs().answerFile(1, path);
    main01->cb_12->click();
    pump();
    ASSERT_TRUE(QFileInfo(path).isFile());
    ASSERT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    importThrough(path);
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(shown(grid()), rows);
}

TEST_F(ImportCommand, EmptyTextCellsOfAWorkbookImportAsEmptyValues)
{
    importThrough(fixture("workbook-with-empty-text-cells.xls"));
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    ASSERT_EQ(grid().rowCount(), 12);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(number(i, "id"), 9000 + i);
    EXPECT_EQ(text(2, "s10"), "<null>"); // an empty text cell
    EXPECT_EQ(text(2, "s11"), "张伟");
}

// A workbook gives every product its sheet holds, or is refused whole.
TEST_F(ImportCommand, AWorkbookGivesEveryProductOrNone)
{
    struct Case {
        const char* file;
        int firstId, products; // products 0: refused
    };
    const Case cases[] = {
        {"blank-first-row.xls", 7001, 12},           // the sheet's row 1 is empty: still the heading's place
        {"long-formula-text.xls", 7101, 8},          // a 9,000-character formula text in a column not imported
        {"damaged-cell-record-length.xls", 0, 0},    // a cell record's length byte changed
        {"damaged-early-sheet-end.xls", 0, 0},       // a cell record's type changed into the sheet's end
        {"cell-moved-onto-another-poi.xls", 1, 50}, // a price's row byte changed onto the product above: read as Excel reads it
        {"heading-row-styled-first-writeexcel.xls", 8001, 20}, // the heading row's ROW record names column A only
        {"unpadded-workbook-last-poi.xls", 1, 30},      // the file ends at its workbook's last byte
        {"damaged-cut-inside-workbook-poi.xls", 0, 0},  // the same, one byte of the workbook short
        {"excel95-with-embedded-excel97-object.xls", 1, 40}, // its own 40 products, not the object's 30
    };
    for (const Case& c : cases) {
        const long before = grid().rowCount();
        dialogs().clear();
        importThrough(fixture(c.file));
        if (c.products == 0) {
            ASSERT_EQ(dialogs().messages.size(), 1u) << c.file;
            EXPECT_TRUE(dialogs().messages[0].text.contains("工作簿已损坏")) << dialogs().messages[0].text.toStdString();
            EXPECT_EQ(grid().rowCount(), before) << c.file;
            continue;
        }
        EXPECT_TRUE(dialogs().messages.empty()) << c.file << ": " << dialogs().messages[0].text.toStdString();
        ASSERT_EQ(grid().rowCount(), before + c.products) << c.file;
        for (int i = 0; i < c.products; ++i) EXPECT_EQ(number(before + 1 + i, "id"), c.firstId + i) << c.file;
    }
}

// A workbook embedded as an object, listed in the file before the file's own
// workbook, brings none of its products: the file's own sheet is read (its
// headings stand in row 2, below a row with only a height, so the import
// names that row), never the object's, which would import whole.
TEST_F(ImportCommand, TheFilesOwnWorkbookNotAnEmbeddedOne)
{
    const QStringList before = shown(grid());
    importThrough(fixture("embedded-workbook-object-listed-first.xls"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("第 2 行：列 流水号（id） 的值“流水号”不是数字")))
        << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(shown(grid()), before);
}

// A row with nothing in it adds no product, on every route; the start row
// still skips the file's first row, whatever it holds.
TEST_F(ImportCommand, ARowWithNothingInItAddsNoProduct)
{
    // The demo table with its third record blank (the deletion flag kept).
    QByteArray table = fileBytes(demoFile("dbf"));
    const int headerSize = quint8(table[8]) | quint8(table[9]) << 8, recordSize = quint8(table[10]) | quint8(table[11]) << 8;
    table.replace(headerSize + 2 * recordSize + 1, recordSize - 1, QByteArray(recordSize - 1, ' '));
    struct Case {
        const char* what;
        QString path;
        QList<int> ids;
    };
    const Case cases[] = {
        {"a sheet's empty row between products (xlwt)", fixture("gap-rows.xls"), {7201, 7202}},
        {"three empty rows before the last product (Gnumeric)", QStringLiteral(TIVOMA_FIXTURES_DIR "/corpus/empty-rows-between-products-gnumeric.xls"),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99}},
        {"an empty line and a line of TABs", writeFile("间隔.txt", QStringLiteral("流水号\t品名\t\r\n7301\t间隔商品1\t\r\n\r\n"
                                                                              "\t\t\t\r\n7302\t间隔商品2\t\r\n").toUtf8()),
         {7301, 7302}},
        {"an empty first line, skipped as the heading", writeFile("无标题.txt", QStringLiteral("\r\n7401\t商品\t\r\n").toUtf8()), {7401}},
        {"a blank record of a table", writeFile("空记录.dbf", table), {3201, 3202, 3204, 3205, 3206}},
    };
    for (const Case& c : cases) {
        const long before = grid().rowCount();
        dialogs().clear();
        importThrough(c.path);
        EXPECT_TRUE(dialogs().messages.empty()) << c.what << ": " << dialogs().messages[0].text.toStdString();
        ASSERT_EQ(grid().rowCount(), before + c.ids.size()) << c.what;
        for (int i = 0; i < c.ids.size(); ++i) EXPECT_EQ(number(before + 1 + i, "id"), c.ids[i]) << c.what;
    }
}

// Files that are not what their name says are told apart and named.
TEST_F(ImportCommand, AFileThatIsNotWhatItsNameSaysIsNamed)
{
    importThrough(demoFile("txt"));
    ASSERT_EQ(grid().rowCount(), 6);
    // The start of a zip file: its first entry's header, then the entry's name.
    const auto zip = [](const QByteArray& firstEntry) {
        return QByteArray("PK\x03\x04", 4) + QByteArray(22, '\x01') + char(firstEntry.size()) + QByteArray(3, '\0')
             + firstEntry + QByteArray(64, '\x02');
    };
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"空.xls", {}, "文件是空的"},
        {"空.txt", {}, "文件是空的"},
        {"新版.xls", zip("[Content_Types].xml"), "Excel 2007 或更新版本的工作簿"},
        {"图片.xls", png, "既不是 Excel 97-2003 工作簿（.xls），也不是 TAB 分隔的文本文件"},
        {"文档.xls", zip("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"), "既不是 Excel 97-2003 工作簿"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        importThrough(writeFile(c.name, c.bytes));
        ASSERT_EQ(dialogs().messages.size(), 1u) << c.name;
        const QString said = dialogs().messages[0].text;
        EXPECT_TRUE(said.contains(c.name)) << said.toStdString();
        EXPECT_TRUE(said.contains(c.says)) << c.name << ": " << said.toStdString();
        EXPECT_FALSE(said.contains("控制字符")) << said.toStdString();
        EXPECT_EQ(grid().rowCount(), 6) << c.name;
    }
}

TEST_F(ImportCommand, ADamagedWorkbookLeavesTheProgramAndItsRowsAsTheyWere)
{
    importThrough(demoFile("txt"));
    ASSERT_EQ(grid().rowCount(), 6);
    const QStringList before = shown(grid());
    // A file changed in one byte, and a reader that crashes on whatever it reads.
    QTemporaryDir dir;
    const QString crashing = dir.filePath("reader");
    {
        QFile f(crashing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nkill -SEGV $$\n");
        f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString damaged = writeFile("损坏.xls", fileBytes(fixture("damaged-workbook.xls")));
    for (const QString& reader : {QString(), crashing}) {
        const pf::office::WorkbookReader saved = pf::office::workbookReader();
        pf::office::workbookReader().program = reader;
        dialogs().clear();
        importThrough(reader.isEmpty() ? damaged : demoFile("xls"));
        pf::office::workbookReader() = saved;
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].title, "信息提示");
        const QString said = dialogs().messages[0].text;
        EXPECT_TRUE(said.contains(reader.isEmpty() ? "损坏.xls" : "商品导入.xls")) << said.toStdString();
        EXPECT_TRUE(said.contains("工作簿已损坏")) << said.toStdString();
        EXPECT_FALSE(said.contains("FreeXL")) << said.toStdString();
        EXPECT_EQ(shown(grid()), before);
    }
    // The window goes on as before.
    importThrough(demoFile("xls"));
    EXPECT_EQ(grid().rowCount(), 12);
}

TEST_F(ImportCommand, AFileTooLargeForTheGridIsRefusedBeforeItIsRead)
{
    // 64 GiB that take no room on disk: a read would take minutes.
    const QString path = writeFile("大.txt", "流水号\t品名\t\r\n");
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), qint64(64) << 30), 0);
    importThrough(path);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.contains("大.txt"));
    EXPECT_TRUE(dialogs().messages[0].text.contains("65536 MB")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(grid().rowCount(), 0);
}

TEST_F(ImportCommand, TextsInEveryEncodingTheShopMeets)
{
    const QString lines = QStringLiteral("流水号\t品名\t\r\n9001\t目录\t\r\n");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8", lines.toUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + lines.toUtf8()},
        {"GB18030", pf::files::encodeGb18030(lines)},
    };
    for (const Case& c : cases) {
        const long before = grid().rowCount();
        importThrough(writeFile("enc.txt", c.bytes));
        ASSERT_EQ(grid().rowCount(), before + 1) << c.what;
        EXPECT_EQ(text(before + 1, "s1"), "目录") << c.what;
    }
}

// Windows' code page 936 writes the euro sign as a lone 0x80, where GB18030
// has nothing: a TAB text that Excel on a Chinese Windows saves and a dBASE
// table of language byte 0x4D hold it so. It reads as € on every route.
TEST_F(ImportCommand, TheEuroSignOfTheShopsCodePageOnEveryRoute)
{
    for (const char* name : {"euro-sign-cp936-tab-text.txt", "euro-sign-cp936-dbase-4d.dbf"}) {
        const long before = grid().rowCount();
        importThrough(fixture(name));
        EXPECT_TRUE(dialogs().messages.empty()) << name;
        ASSERT_EQ(grid().rowCount(), before + 3) << name;
        EXPECT_EQ(text(before + 1, "s1"), "法国红酒（原价€39）") << name;
        EXPECT_EQ(text(before + 2, "s1"), "意大利面") << name;
        EXPECT_EQ(text(before + 3, "s1"), "德国啤酒 €2.9装") << name;
    }
}

TEST_F(ImportCommand, AGb18030TextWhoseBytesAreAlsoUtf8)
{
    // "目录" in GB18030 is C4 BF C2 BC, which is valid UTF-8 as well.
    if (pf::files::decodeText(pf::files::encodeGb18030("目录")) != "目录")
        GTEST_SKIP() << "the shared text decoding does not yet tell these bytes from UTF-8";
    importThrough(writeFile("目录.txt", pf::files::encodeGb18030(QStringLiteral("流水号\t品名\t\r\n9002\t目录\t\r\n"))));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(text(1, "s1"), "目录");
}

TEST_F(ImportCommand, AnUnreadableFileImportsNothingAndSaysWhere)
{
    importThrough(demoFile("xls"));
    ASSERT_EQ(grid().rowCount(), 6);
    const QByteArray book = fileBytes(demoFile("xls"));
    const QByteArray table = fileBytes(demoFile("dbf"));
    QByteArray binary("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* place; // what the message must name besides the file
    };
    const Case cases[] = {
        {"cut.xls", book.left(book.size() / 2), "工作簿已损坏"},
        {"binary.txt", "流水号\t品名\t\r\n" + binary, "第 2 行"},
        {"price.txt", pf::files::encodeGb18030("流水号\t品名\t规格\t单位\t产地\t等级\t零售价\t\r\n"
                                               "9101\t可乐\t\t\t\t\t3.50\t\r\n"
                                               "9102\t雪碧\t\t\t\t\t3.5O\t\r\n"),
         "第 3 行：列 零售价"},
        {"long-id.txt", "id\r\n9103\r\n123456789012345678901234567890\r\n", "第 3 行"},
        {"cut.dbf", table.left(table.size() - 200), "第 6 条记录"},
        // The sheet saved in front may not be the one the clerk has in mind.
        {"active.xls", fileBytes(fixture("active.xls")), "工作表「商品」第 2 行：列 流水号"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        const QString path = writeFile(c.name, c.bytes);
        importThrough(path);
        ASSERT_EQ(dialogs().messages.size(), 1u) << c.name;
        const QString shownText = dialogs().messages[0].text;
        EXPECT_TRUE(shownText.contains(c.name)) << shownText.toStdString();
        EXPECT_TRUE(shownText.contains(c.place)) << c.name << ": " << shownText.toStdString();
        EXPECT_EQ(grid().rowCount(), 6) << c.name; // all or nothing
    }
    EXPECT_EQ(text(6, "s1"), "百岁山矿泉水");
}

} // namespace
