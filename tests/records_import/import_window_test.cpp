// The import window: its controls, its open on an empty grid, its save and
// its refresh of the catalogue when it closes.
#include "import_fixture.h"

#include <QFileInfo>


using namespace test;

namespace {

class ImportWindow : public ImportTest {};

TEST_F(ImportWindow, OpensFromMain01EmptyWithTheLayoutsColumns)
{
    EXPECT_EQ(w().title(), "EXCEL导入");
    EXPECT_EQ(w().parentWindow(), nullptr);
    QStringList names, captions;
    for (pf::Control* c : w().control()) {
        names << c->name();
        if (auto* b = qobject_cast<pf::CommandButton*>(c)) {
            captions << b->text();
            EXPECT_TRUE(b->enabled()) << b->name().toStdString();
        }
    }
    EXPECT_EQ(names, (QStringList{"cb_12", "cb_4", "cb_3", "cb_2", "idw_dw", "cb_1"}));
    EXPECT_EQ(captions, (QStringList{"导出", "保存调整格式", "退出", "保存", "数据导入"}));
    EXPECT_EQ(grid().rowCount(), 0);
    ASSERT_TRUE(grid().layout());
    QStringList columns;
    for (const auto& c : grid().layout()->table.columns) columns << c.name;
    EXPECT_EQ(columns, (QStringList{"id", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10",
                                    "s11", "s12", "s13", "s14"}));
    EXPECT_EQ(grid().describe("s6_t.text"), "零售价");
    EXPECT_FALSE(grid().other); // no wheel guard: the wheel scrolls the import grid

    // A second "导入" only brings the same window forward.
    QPointer<WIntput> first = w_intput;
    main01->cb_2->click();
    pump();
    EXPECT_EQ(w_intput, first);
}

TEST_F(ImportWindow, SaveWritesTheRowsThenShowsTheLayoutsRowsAndDisablesItself)
{
    const long before = productCount();
    importThrough(demoFile("xls"));
    ASSERT_EQ(grid().rowCount(), 6);
    w().cb_2->click();
    pump();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(committedProductCount(), before + 6);
    EXPECT_EQ(productValue(3002, "s1")->toString(), "金龙鱼大米");
    EXPECT_DOUBLE_EQ(productValue(3002, "s6")->toDouble(), 39.9);
    EXPECT_EQ(grid().rowCount(), before + 6); // retrieved: the whole catalogue
    EXPECT_FALSE(w().cb_2->enabled());
}

// Empty rows between products add nothing, so nothing of them reaches the
// save: every product is saved under its own id.
TEST_F(ImportWindow, EmptyRowsBetweenProductsSaveNothingOfTheirOwn)
{
    const long before = productCount();
    importThrough(writeFile("间隔.txt", QStringLiteral("流水号\t品名\t\r\n7301\t间隔商品1\t\r\n\r\n\r\n\t\t\r\n"
                                                       "7302\t间隔商品2\t\r\n\r\n").toUtf8()));
    ASSERT_EQ(grid().rowCount(), 2);
    w().cb_2->click();
    pump();
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(committedProductCount(), before + 2);
    EXPECT_EQ(productValue(7302, "s1")->toString(), "间隔商品2");
}

// Workbooks of Excel and of the usual writers save every product they hold;
// where a workbook's columns do not fit the catalogue (the examples of
// Excel 95 and Excel 2013 that Debian ships), the message names the row and
// its sheet, never a damaged workbook.
TEST_F(ImportWindow, EveryWritersWorkbookSavesEveryProductOrNamesTheRowThatDoesNotFit)
{
    struct Case {
        const char* what;
        QString path;
        int products; // -1: its columns do not fit
        qint64 lastId;
        const char* lastName;
    };
    const QString corpus = QStringLiteral(TIVOMA_FIXTURES_DIR "/corpus/"), built = QStringLiteral(TIVOMA_CORPUS_BUILD_DIR "/");
    const Case cases[] = {
        {"LibreOffice, 34,000 products with distinct names", built + "large/libreoffice-34000-products.xls", 34000, 134000,
         "海天酱油33999"},
        {"Apache POI, empty rows between the products", corpus + "poi-empty-rows.xls", 6, 2606, nullptr},
        {"Gnumeric, empty and styled rows between the products", corpus + "gnumeric-empty-and-styled-rows.xls", 6, 806, nullptr},
        {"Excel 95", built + "debian/libspreadsheet-parseexcel-perl/Test95.xls", -1, 0, nullptr},
        {"Excel 2013", built + "debian/r-cran-readxl/deaths.xls", -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFileInfo::exists(c.path)) << c.path.toStdString();
        const long before = committedProductCount(), shown = grid().rowCount();
        dialogs().clear();
        importThrough(c.path);
        if (c.products < 0) {
            ASSERT_EQ(dialogs().messages.size(), 1u) << c.what;
            const QString says = dialogs().messages[0].text;
            EXPECT_TRUE(says.contains(QStringLiteral("工作表「")) && says.contains(QStringLiteral("行"))) << says.toStdString();
            EXPECT_FALSE(says.contains(QStringLiteral("损坏"))) << says.toStdString();
            EXPECT_EQ(grid().rowCount(), shown) << c.what;
            continue;
        }
        ASSERT_TRUE(dialogs().messages.empty()) << c.what << ": " << dialogs().messages[0].text.toStdString();
        ASSERT_EQ(grid().rowCount(), shown + c.products) << c.what;
        w().cb_2->click();
        pump();
        EXPECT_TRUE(dialogs().messages.empty()) << c.what << ": " << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(committedProductCount(), before + c.products) << c.what;
        ASSERT_TRUE(productValue(c.lastId, "id")) << c.what;
        if (c.lastName) EXPECT_EQ(productValue(c.lastId, "s1")->toString(), QString::fromUtf8(c.lastName)) << c.what;
    }
}

TEST_F(ImportWindow, TwoImportsWithASaveBetweenBothReachTheCatalogue)
{
    const long before = productCount();
    importThrough(demoFile("xls"));
    w().cb_2->click();
    pump();
    ASSERT_EQ(committedProductCount(), before + 6);
    ASSERT_FALSE(w().cb_2->enabled());

    // A file that adds nothing leaves "保存" as it is; rows added bring it back.
    importThrough(writeFile("heading.txt", "流水号\t品名\t\r\n"));
    EXPECT_FALSE(w().cb_2->enabled());
    importThrough(fixture("gbk.dbf"));
    EXPECT_EQ(grid().rowCount(), before + 8);
    ASSERT_TRUE(w().cb_2->enabled());
    w().cb_2->click();
    pump();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(committedProductCount(), before + 8);
    EXPECT_EQ(productValue(7003, "s1")->toString(), "农夫山泉");
    EXPECT_EQ(productValue(3001, "s1")->toString(), "统一老坛酸菜牛肉面");
    EXPECT_FALSE(w().cb_2->enabled());
}

// A workbook whose structure is protected opens without a password, as in
// Excel; one with a password to open it is refused with the reason.
TEST_F(ImportWindow, AProtectedWorkbookWithoutAPasswordToOpenImportsAndSaves)
{
    // The demo catalogue's own products, from a shop's LibreOffice workbook.
    importThrough(fixture("protected-structure-no-open-password-libreoffice.xls"));
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    ASSERT_EQ(grid().rowCount(), 40);
    EXPECT_EQ(text(40, "s1"), "农夫山泉饮用天然水40");
    EXPECT_EQ(number(40, "s6"), 15);
    for (int i = 0; i < 40; ++i) grid().deleteRow(1);

    // New products, from Apache POI's RC4 CryptoAPI, saved.
    const long before = productCount();
    importThrough(fixture("protected-structure-poi-cryptoapi.xls"));
    ASSERT_EQ(grid().rowCount(), 200);
    w().cb_2->click();
    pump();
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(committedProductCount(), before + 200);
    EXPECT_EQ(productValue(9200, "s1")->toString(), "可口可乐200");
    EXPECT_DOUBLE_EQ(productValue(9200, "s6")->toDouble(), 51);

    const long shown = grid().rowCount();
    importThrough(fixture("open-password-poi.xls"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.contains("工作簿有密码保护")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(grid().rowCount(), shown);
}

TEST_F(ImportWindow, AFailedSaveKeepsEveryRowAndStaysEnabled)
{
    const long before = productCount();
    importThrough(demoFile("txt"));
    importThrough(demoFile("txt")); // the same ids twice
    ASSERT_EQ(grid().rowCount(), 12);
    w().cb_2->click();
    pump();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "保存失败");
    EXPECT_TRUE(dialogs().messages[0].text.contains("UNIQUE", Qt::CaseInsensitive))
        << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(committedProductCount(), before);
    EXPECT_EQ(grid().rowCount(), 12);
    EXPECT_EQ(text(1, "s1"), "统一老坛酸菜牛肉面");
    EXPECT_TRUE(w().cb_2->enabled());

    // With the second copy gone the same grid saves.
    for (int i = 0; i < 6; ++i) grid().deleteRow(7);
    w().cb_2->click();
    pump();
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(committedProductCount(), before + 6);
    EXPECT_FALSE(w().cb_2->enabled());
}

TEST_F(ImportWindow, ClosingRefreshesTheCatalogueWhileMain01IsOpen)
{
    pf::ReportView& catalogue = *main01->dw_1;
    const long all = catalogue.rowCount();
    catalogue.retrieve(QStringLiteral("%可乐%"));
    catalogue.scrollToRow(catalogue.rowCount());
    ASSERT_LT(catalogue.rowCount(), all);
    importThrough(demoFile("xls"));
    w().cb_2->click();
    pump();
    w().cb_3->click(); // "退出"
    pump();
    EXPECT_FALSE(w_intput);
    EXPECT_EQ(catalogue.rowCount(), all + 6);
    EXPECT_EQ(catalogue.getRow(), 1);

    // Reopened: an empty grid and "保存" enabled again.
    main01->cb_2->click();
    pump();
    ASSERT_TRUE(w_intput);
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_TRUE(w().cb_2->enabled());

    // With main01 gone there is nothing to refresh, and closing goes quietly.
    pf::close(main01);
    pump();
    ASSERT_TRUE(w_intput && w_intput->isOpen());
    pf::close(w_intput);
    pump();
    EXPECT_FALSE(w_intput);
}

} // namespace
