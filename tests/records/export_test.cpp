// The export file, byte for byte: which objects of a layout become fields, what
// each field holds, and the file as a whole (GB18030, CR LF, a TAB after every
// field) whatever name the user chose.
#include "export_probe.h"
#include "support/shop_fixture.h"

#include "records/gf_export_data.h"
#include "records/w_jdt.h"
#include "platform/files/text_file.h"
#include "platform/report/data/data_store.h"

#include <QDir>
#include <QFile>

namespace {

class ExportTest : public test::ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        test::Product cola{1};
        cola.name = QStringLiteral("可乐");
        cola.category = QStringLiteral("饮料");
        cola.price = 3.5;
        test::Product chips{2};
        chips.name = QStringLiteral("薯片\t大\r\n包");
        chips.category = QStringLiteral("零食");
        chips.price = 7.9;
        test::Product towel{3};
        towel.name = QStringLiteral("毛巾");
        towel.category = QStringLiteral("日用");
        for (const auto& p : {cola, chips, towel})
            insertProduct(p);
        layoutPath = shopPath(QStringLiteral("mixed.psr"));
        QFile f(layoutPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::mixedLayout());
    }

    // Export the mixed layout's rows with id <= maxId to `path`.
    int exportTo(const QString& path, int maxId)
    {
        test::ExportProbe* probe = test::openExportProbe(layoutPath, maxId);
        dialogs().answerFile(1, path);
        const int result = gf_export_data(*probe->dw_1);
        pf::close(probe);
        return result;
    }

    QString layoutPath;
};

const QString kHeader = QStringLiteral("编号\t分类\t\t名称分类\t零售价\t");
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
    for (const Case& c : cases) {
        const QString path = shopPath(QStringLiteral("out.txt"));
        EXPECT_EQ(exportTo(path, c.maxId), 1) << c.what;
        EXPECT_EQ(test::fileBytes(path), test::gbLines(c.lines)) << c.what;
    }
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_FALSE(w_jdt && w_jdt->isOpen());
}

TEST_F(ExportTest, AskForAFileOnceAndCancelDoesNothing)
{
    test::ExportProbe* probe = test::openExportProbe(layoutPath, 3);
    dialogs().answerFile(0);
    EXPECT_EQ(gf_export_data(*probe->dw_1), 0);
    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    const test::FileRequest& asked = dialogs().fileRequests.front();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, QStringLiteral("请选择导出文件"));
    EXPECT_EQ(asked.extension, QStringLiteral("TXT"));
    EXPECT_EQ(asked.filter, QStringLiteral("Excel文件(*.XLS),*.xls,文本文件 (*.TXT),*.txt,"));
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
    f.write(test::mixedLayout().replace("_t\"", "_x\""));  // no heading objects at all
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
    insertProducts(100, 33000);
    const QString path = shopPath(QStringLiteral("big.txt"));
    ASSERT_EQ(exportTo(path, 40000), 1);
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

    test::ExportProbe* to = test::openExportProbe(layout, QVariant());
    ASSERT_EQ(to->dw_1->rowCount(), 0);
    const std::optional<QString> text = pf::files::readText(path);
    ASSERT_TRUE(text);
    const long rows = from->dw_1->rowCount();
    ASSERT_GT(rows, 20);
    ASSERT_EQ(to->dw_1->importString(*text, 2), rows) << to->dw_1->lastError().toStdString();
    const pf::report::DataStore& a = *from->dw_1->data();
    const pf::report::DataStore& b = *to->dw_1->data();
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
    int position = -1;
    // Runs inside the export's first yield, on row 1 of 2.
    pf::post(probe, [&] {
        ASSERT_TRUE(w_jdt && w_jdt->isOpen());
        title = w_jdt->title();
        for (pf::Control* c : w_jdt->control())
            names << c->name();
        message = w_jdt->st_1->text();
        percent = w_jdt->st_2->text();
        position = w_jdt->hpb_1->position();
    });
    EXPECT_EQ(gf_export_data(*probe->dw_1), 1);
    EXPECT_EQ(title, QStringLiteral("保存"));
    EXPECT_EQ(names, (QStringList{"st_2", "hpb_1", "st_1"}));
    EXPECT_EQ(message, QStringLiteral("正在保存数据......"));
    EXPECT_EQ(percent, QStringLiteral("50%"));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(w_jdt && w_jdt->isOpen());
    pf::close(probe);
}
