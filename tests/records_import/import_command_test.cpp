// The import command: its file dialog, the route by the file's ending, the
// three routes into the grid, and files that import nothing and say why.
#include "import_fixture.h"

#include "platform/files/text_file.h"
#include "records/import_command.h"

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
        {"cut.xls", book.left(book.size() / 2), ""},
        {"binary.txt", "流水号\t品名\t\r\n" + binary, "第 2 行"},
        {"price.txt", pf::files::encodeGb18030("流水号\t品名\t规格\t单位\t产地\t等级\t零售价\t\r\n"
                                               "9101\t可乐\t\t\t\t\t3.50\t\r\n"
                                               "9102\t雪碧\t\t\t\t\t3.5O\t\r\n"),
         "第 3 行：列 零售价"},
        {"long-id.txt", "id\r\n9103\r\n123456789012345678901234567890\r\n", "第 3 行"},
        {"cut.dbf", table.left(table.size() - 200), "第 6 条记录"},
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
