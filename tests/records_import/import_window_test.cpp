// The import window: its controls, its open on an empty grid, its save and
// its refresh of the catalogue when it closes.
#include "import_fixture.h"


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
