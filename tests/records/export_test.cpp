// The export file, byte for byte: which objects of a layout become fields, what
// each field holds, and the file as a whole (GB18030, CR LF, a TAB after every
// field) whatever name the user chose.
#include "export_probe.h"
#include "support/shop_fixture.h"

#include "records/export_columns.h"
#include "records/gf_export_data.h"
#include "records/w_jdt.h"
#include "platform/files/text_file.h"
#include "platform/report/data/data_store.h"

#include <QDir>
#include <QFile>

namespace {

// Runs the export over three known products whose ids 1 to 3 are also their row numbers, so the id
// limit passed to the probe is the number of rows exported.
class ExportTest : public test::ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        // The fixture's own products go first, since the tests compare whole files and would
        // otherwise find extra rows.
        clearProducts();
        test::Product cola{1};
        cola.name = QStringLiteral("可乐");
        cola.category = QStringLiteral("饮料");
        cola.price = 3.5;
        test::Product chips{2};
        // TAB, CR and LF would break the file's fields and lines, so each must come out as one
        // space: the TAB gives one space and the CR LF gives two.
        chips.name = QStringLiteral("薯片\t大\r\n包");
        chips.category = QStringLiteral("零食");
        chips.price = 7.9;
        // The towel has no price, which is stored as null, and its category is missing from the
        // layout's code table, so the stored text is shown as it is.
        test::Product towel{3};
        towel.name = QStringLiteral("毛巾");
        towel.category = QStringLiteral("日用");
        for (const auto& p : {cola, chips, towel})
            insertProduct(p);
        layoutPath = shopPath(QStringLiteral("mixed.psr"));
        // The file is flushed and closed when f leaves scope at the end of SetUp, before a test
        // opens the layout.
        QFile f(layoutPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::mixedLayout());
    }

    // Export the mixed layout's rows with id <= maxId to `path`.
    int exportTo(const QString& path, int maxId)
    {
        test::ExportProbe* probe = test::openExportProbe(layoutPath, maxId);
        // The answer is queued before the export starts, because gf_export_data asks for the file
        // itself.
        dialogs().answerFile(1, path);
        const int result = gf_export_data(*probe->dw_1);
        pf::close(probe);
        return result;
    }

    QString layoutPath;
};

// Five fields, each followed by a TAB, the last one too. The two TABs in a row after the second
// heading are the empty heading of s1.
const QString kHeader = QStringLiteral("编号\t分类\t\t名称分类\t零售价\t");
// The second field shows the code table's text (饮料类), while the computed fourth field joins the
// stored value (饮料). Row 3 ends in two TABs because its null price is an empty field.
const QStringList kRows = {
    QStringLiteral("1\t饮料类\t可乐\t可乐-饮料\t3.50\t"),
    QStringLiteral("2\t零食类\t薯片 大  包\t薯片 大  包-零食\t7.90\t"),
    QStringLiteral("3\t日用\t毛巾\t毛巾-日用\t\t"),
};

} // namespace

TEST_F(ExportTest, WritesHeadingsAndDisplayedValuesOfTheExportedObjects)
{
    struct Case {
        const char* what;
        int maxId;
        QStringList lines;
    };
    const Case cases[] = {
        {"no rows: the heading line only", 0, {kHeader}},
        {"one row", 1, {kHeader, kRows[0]}},
        {"code table, TAB/CR/LF in a value, a null price", 3, {kHeader, kRows[0], kRows[1], kRows[2]}},
    };
    // The cases write to the same path one after another, so each also replaces the file of the
    // case before.
    for (const Case& c : cases) {
        const QString path = shopPath(QStringLiteral("out.txt"));
        EXPECT_EQ(exportTo(path, c.maxId), 1) << c.what;
        EXPECT_EQ(test::fileBytes(path), test::gbLines(c.lines)) << c.what;
    }
    EXPECT_TRUE(dialogs().messages.empty());
    // The export may leave w_jdt null or pointing at a closed window; both count as gone.
    EXPECT_FALSE(w_jdt && w_jdt->isOpen());
}

TEST_F(ExportTest, AskForAFileOnceAndCancelDoesNothing)
{
    test::ExportProbe* probe = test::openExportProbe(layoutPath, 3);
    dialogs().answerFile(0);
    EXPECT_EQ(gf_export_data(*probe->dw_1), 0);
    // A fatal check, since front() on an empty list would be undefined.
    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    const test::FileRequest& asked = dialogs().fileRequests.front();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, QStringLiteral("请选择导出文件"));
    EXPECT_EQ(asked.extension, QStringLiteral("TXT"));
    EXPECT_EQ(asked.filter, QStringLiteral("Excel文件(*.XLS),*.xls,文本文件 (*.TXT),*.txt,"));
    // Stricter than after a finished export: on cancel the pointer itself must be null.
    EXPECT_FALSE(w_jdt);
    EXPECT_TRUE(dialogs().messages.empty());
    pf::close(probe);
}

TEST_F(ExportTest, TheNameDoesNotChangeTheBytesAndAnOldFileIsReplaced)
{
    const QString xls = shopPath(QStringLiteral("out.xls"));
    const QString txt = shopPath(QStringLiteral("out.txt"));
    {
        QFile old(txt);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is far longer than the new, so a file overwritten in place without being
        // cut would keep a tail of x and fail the comparison.
        old.write(QByteArray(5000, 'x'));
    }
    ASSERT_EQ(exportTo(xls, 3), 1);
    ASSERT_EQ(exportTo(txt, 3), 1);
    EXPECT_EQ(test::fileBytes(xls), test::fileBytes(txt));
    EXPECT_EQ(test::fileBytes(txt), test::gbLines({kHeader, kRows[0], kRows[1], kRows[2]}));
    // Nothing but the two files is left behind (no temporary file).
    const QStringList outs = QDir(shopPath()).entryList({QStringLiteral("out*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(outs, (QStringList{"out.txt", "out.xls"}));
}

TEST_F(ExportTest, ALayoutWithNothingToExportGivesEmptyLines)
{
    const QString bare = shopPath(QStringLiteral("bare.psr"));
    QFile f(bare);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Renaming id_t to id_x, and so on, leaves each object without its heading, so no field is
    // exported. The heading line and three rows remain as four bare CR LF.
    f.write(test::mixedLayout().replace("_t\"", "_x\""));  // no heading objects at all
    // Closed by hand because the probe reads the file within this same scope.
    f.close();
    test::ExportProbe* probe = test::openExportProbe(bare, 3);
    const QString path = shopPath(QStringLiteral("bare.txt"));
    dialogs().answerFile(1, path);
    EXPECT_EQ(gf_export_data(*probe->dw_1), 1);
    EXPECT_EQ(test::fileBytes(path), QByteArray("\r\n\r\n\r\n\r\n"));
    pf::close(probe);
}

TEST_F(ExportTest, ViewsBeyond32767RowsExportEveryRow)
{
    // 33000 rows are more than a signed 16-bit row counter can hold, its largest value being
    // 32767.
    insertProducts(100, 33000);
    const QString path = shopPath(QStringLiteral("big.txt"));
    ASSERT_EQ(exportTo(path, 40000), 1);
    // One heading, the fixture's three rows and the 33000 new ones make 33004 line ends. The CR LF
    // inside the chips' name would add one more if it were written through.
    EXPECT_EQ(test::fileBytes(path).count("\r\n"), 1 + 3 + 33000);
}

namespace {
using ExportRoundTrip = test::ShopFixture;
} // namespace

TEST_F(ExportRoundTrip, TheTextImportReadsTheCatalogueBackAsItWas)
{
    const QString layout = test::sourcePath(QStringLiteral("demo/psr/main01.psr"));
    test::ExportProbe* from = test::openExportProbe(layout, QStringLiteral("%"));
    const QString path = shopPath(QStringLiteral("catalogue.txt"));
    dialogs().answerFile(1, path);
    ASSERT_EQ(gf_export_data(*from->dw_1), 1);

    // The null argument retrieves no row, leaving an empty view with the same columns to import
    // into.
    test::ExportProbe* to = test::openExportProbe(layout, QVariant());
    ASSERT_EQ(to->dw_1->rowCount(), 0);
    const std::optional<QString> text = pf::files::readText(path);
    ASSERT_TRUE(text);
    const long rows = from->dw_1->rowCount();
    // Keeps the comparison from passing on an almost empty catalogue.
    ASSERT_GT(rows, 20);
    ASSERT_EQ(to->dw_1->importString(*text, 2), rows) << to->dw_1->lastError().toStdString();
    const pf::report::DataStore& a = *from->dw_1->data();
    const pf::report::DataStore& b = *to->dw_1->data();
    // Rows count from 1 and columns from 0. The stored items are compared, not their displayed
    // texts.
    for (long row = 1; row <= rows; ++row)
        for (int column = 0; column < a.columnCount(); ++column)
            EXPECT_EQ(a.item(row, column), b.item(row, column)) << row << "," << column;
    pf::close(from);
    pf::close(to);
}

TEST_F(ExportTest, TheProgressWindowShowsTheMessageAndThePercentageOverTheBar)
{
    test::ExportProbe* probe = test::openExportProbe(layoutPath, 2);
    dialogs().answerFile(1, shopPath(QStringLiteral("out.txt")));
    QStringList names;
    QString title, message, percent;
    // No valid position, so a posted block that never ran would be noticed below.
    int position = -1;
    // Runs inside the export's first yield, on row 1 of 2.
    pf::post(probe, [&] {
        // A failed ASSERT leaves only this lambda; the export goes on and the checks after it
        // report the values left unset.
        ASSERT_TRUE(w_jdt && w_jdt->isOpen());
        title = w_jdt->title();
        for (pf::Control* c : w_jdt->control())
            names << c->name();
        message = w_jdt->st_1->text();
        percent = w_jdt->st_2->text();
        position = w_jdt->hpb_1->position();
    });
    // The values are copied out during the export and checked afterwards, because the progress
    // window is closed by the time this returns.
    EXPECT_EQ(gf_export_data(*probe->dw_1), 1);
    EXPECT_EQ(title, QStringLiteral("保存"));
    EXPECT_EQ(names, (QStringList{"st_2", "hpb_1", "st_1"}));
    EXPECT_EQ(message, QStringLiteral("正在保存数据......"));
    EXPECT_EQ(percent, QStringLiteral("50%"));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(w_jdt && w_jdt->isOpen());
    pf::close(probe);
}

namespace {

// Products whose fields take every display the display-kinds layout has: nulls,
// Chinese text with TAB, CR and LF, codes with and without a display text,
// negative, zero, large and half-way numbers.
class ExportDisplayKinds : public test::ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        const auto product = [](qint64 id, const char* name, const char* size, double price, double member,
                                double original, double reduced, const char* item) {
            test::Product p{id};
            p.name = QString::fromUtf8(name);
            p.size = QString::fromUtf8(size);
            p.price = price;
            p.memberPrice = member;
            p.originalPrice = original;
            p.reducedPrice = reduced;
            p.itemNumber = QString::fromUtf8(item);
            return p;
        };
        insertProduct(product(1, "农夫山泉矿泉水", "550ml", 2.5, 2, 3, 0.5, "A1"));
        // Only the id is set, so the other nine fields come out empty, including c_label, whose
        // '/' disappears with its null operands.
        insertProduct(test::Product{2});
        // -0.004 shows as (0.00): the sign of the stored value picks the mask's second section,
        // before rounding. The margin, -1234.496, rounds to two decimals and drops the optional
        // zero, giving -1234.5.
        insertProduct(product(3, "薯片\t大\r\n包", "1L", -1234.5, -0.004, 1234567.891, 0, "~'\""));
        // 0.125 is an exact half in binary and rounds away from zero to 0.13, and the margin
        // likewise to -0.13. -2.675 under [general] keeps its three decimals although the column
        // is decimal(2).
        insertProduct(product(4, "毛巾", "350ml", 0, 0.125, -2.675, 7, ""));
        // 0.995 is held as a double slightly below the half, so it shows 0.99. 0.49 rounds to 0.5
        // in the mask but does not become 半价, because the code table is matched against the stored
        // value.
        insertProduct(product(5, "a\rb", "", 1e15, 0.995, 0.1, 0.49, "号"));
        layoutPath = shopPath(QStringLiteral("kinds.psr"));
        QFile f(layoutPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::displayKindsLayout());
    }

    // The heading line and every row as describe answers each field, the way
    // the export file is defined.
    static QStringList describedLines(const pf::ReportView& view)
    {
        // The fields come from the same exportColumns list, so this checks the values and not the
        // choice of objects.
        const QList<records::ExportColumn> columns = records::exportColumns(view);
        QString header;
        for (const records::ExportColumn& c : columns)
            records::appendField(header, c.heading);
        QStringList lines{header};
        for (long row = 1; row <= view.rowCount(); ++row) {
            QString line;
            for (const records::ExportColumn& c : columns)
                records::appendField(line, view.describe(QStringLiteral("evaluate('LookUpDisplay(%1)',%2)")
                                                             .arg(c.name)
                                                             .arg(row)));
            lines << line;
        }
        return lines;
    }

    QString layoutPath;
};

} // namespace

TEST_F(ExportDisplayKinds, EveryFieldIsWhatDescribeAnswersForIt)
{
    test::ExportProbe* probe = test::openExportProbe(layoutPath, 100);
    const QString path = shopPath(QStringLiteral("kinds.txt"));
    dialogs().answerFile(1, path);
    ASSERT_EQ(gf_export_data(*probe->dw_1), 1);
    const QStringList described = describedLines(*probe->dw_1);
    EXPECT_EQ(test::fileBytes(path), test::gbLines(described));
    // What those answers are, field by field.
    const QStringList expected = {
        QStringLiteral("编号\t品名\t规格\t零售价\t会员价\t原价\t降价\t货号\t差价\t标签\t"),
        QStringLiteral("1\t农夫山泉矿泉水\t大瓶\t2.50\t2.00\t3\t半价\tA1\t0.5\t农夫山泉矿泉水/大瓶\t"),
        QStringLiteral("2\t\t\t\t\t\t\t\t\t\t"),
        QStringLiteral("3\t薯片 大  包\t1L\t-1,234.50\t(0.00)\t1234567.891\t免费\t~'\"\t-1234.5\t薯片 大  包/1L\t"),
        QStringLiteral("4\t毛巾\t小瓶\t0.00\t0.13\t-2.675\t7.0\t\t-0.13\t毛巾/小瓶\t"),
        QStringLiteral("5\ta b\t\t1,000,000,000,000,000.00\t0.99\t0.1\t0.5\t号\t999999999999999.0\ta b/\t"),
    };
    // The file has been compared with describe; comparing describe with literal texts catches an
    // error that both would share.
    EXPECT_EQ(described, expected);
    pf::close(probe);
}

TEST_F(ExportDisplayKinds, ALayoutChangedWhileTheExportYieldsIsWrittenAsTheViewThenShowsIt)
{
    test::ExportProbe* probe = test::openExportProbe(layoutPath, 1);
    const QString path = shopPath(QStringLiteral("kinds.txt"));
    dialogs().answerFile(1, path);
    // Runs inside the export's first yield, before row 1 is written.
    pf::post(probe, [probe] { ASSERT_EQ(probe->dw_1->modify(QStringLiteral("s6.format='0.000'")), QString()); });
    ASSERT_EQ(gf_export_data(*probe->dw_1), 1);
    const QStringList lines = pf::files::decodeText(test::fileBytes(path)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    // Field 3, counted from 0, is s6 after id, s1 and s2. The layout's own mask would give 2.50,
    // so 2.500 shows that the changed format was used.
    EXPECT_EQ(lines[1].split(u'\t').value(3), QStringLiteral("2.500"));
    pf::close(probe);
}
