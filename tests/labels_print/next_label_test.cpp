// The next-label command: one step of the catalogue grid, the label reloaded
// with the new product, nothing printed.
#include "label_run_fixture.h"

namespace test {
namespace {

struct NextCase {
    const char* window;
    const char* count;
    int rows;
    long start;
    long expectedRow;     // the grid's row afterwards; the label shows its product
};

void PrintTo(const NextCase& c, std::ostream* os)
{
    *os << c.window << " count \"" << c.count << "\" rows " << c.rows << " start " << c.start;
}

class NextTable : public LabelRunTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTable, StepsOnlyWhileTheCountIsBelowTheProductCount)
{
    const NextCase& c = GetParam();
    startWithProducts(c.rows);
    LabelWindow* w = openOnRow(c.window, c.start);
    recordPrints(w);
    // The row number boxes (st_prid, st_2) keep what the open wrote.
    std::vector<QString> rowBoxes;
    for (const char* name : {"st_prid", "st_2"})
        for (pf::Control* ctl : w->control())
            if (ctl->name() == QLatin1String(name))
                rowBoxes.push_back(ctl->text());
    w->sle_2->setText(QString::fromUtf8(c.count));

    buttonNamed(w, "cb_18")->click();
    pump();

    EXPECT_EQ(gridRow(), c.expectedRow);
    EXPECT_EQ(shownId(w), idOfRow(c.expectedRow));
    EXPECT_EQ(w->st_1->text(), QString::number(idOfRow(c.expectedRow)));
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(w->running);
    std::vector<QString> after;
    for (const char* name : {"st_prid", "st_2"})
        for (pf::Control* ctl : w->control())
            if (ctl->name() == QLatin1String(name))
                after.push_back(ctl->text());
    EXPECT_EQ(after, rowBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Next, NextTable,
    ::testing::Values(NextCase{"w_102", "1", 5, 2, 3}, NextCase{"w_103", "4", 5, 1, 2},
                      NextCase{"w_104", "5", 5, 1, 1},    // count not below the product count
                      NextCase{"w_104", "9", 5, 1, 1}, NextCase{"w_102", "0", 5, 4, 5},
                      NextCase{"w_105", "1", 5, 2, 3},    // one row, also in the price-reduction windows
                      NextCase{"w_106", "abc", 5, 1, 2},  // no number counts 0
                      NextCase{"w_103", "1", 5, 5, 5}));  // the catalogue's last row: nothing to load

TEST_F(LabelRunTest, NextLabelAtTheCatalogueEndLoadsTheLastProductOnceThenStays)
{
    startWithProducts(5);
    LabelWindow* w = openOnRow("w_102", 3);
    grid().scrollToRow(5);   // the user moves the grid to its last row
    pump();

    buttonNamed(w, "cb_18")->click();
    pump();
    EXPECT_EQ(shownId(w), idOfRow(5));
    EXPECT_EQ(w->productId(), idOfRow(5));

    buttonNamed(w, "cb_18")->click();
    pump();
    EXPECT_EQ(gridRow(), 5);
    EXPECT_EQ(shownId(w), idOfRow(5));
}

TEST_F(LabelRunTest, NextLabelInTwoWindowsMovesTheGridTwice)
{
    startWithProducts(8);
    LabelWindow* a = openOnRow("w_102", 2);
    LabelWindow* b = openOnRow("w_103", 2);
    buttonNamed(a, "cb_18")->click();
    pump();
    buttonNamed(b, "cb_18")->click();
    pump();
    EXPECT_EQ(shownId(a), idOfRow(3));
    EXPECT_EQ(shownId(b), idOfRow(4));
    EXPECT_EQ(gridRow(), 4);
}

TEST_F(LabelRunTest, NoCurrentRowEndsTheStepWithoutLoading)
{
    startWithProducts(5);
    LabelWindow* w = openOnRow("w_104", 2);
    // A search that matches nothing empties the grid.
    grid().retrieve(QStringLiteral("%no such product%"));
    pump();
    ASSERT_EQ(grid().getRow(), 0);
    buttonNamed(w, "cb_18")->click();
    pump();
    EXPECT_EQ(shownId(w), idOfRow(2));
    EXPECT_EQ(w->productId(), idOfRow(2));
    EXPECT_FALSE(w->running);
}

TEST_F(LabelRunTest, IdsBeyondSixteenBitsStepToTheirOwnProducts)
{
    clearProducts();
    for (qint64 id : {qint64(40000), qint64(65537), qint64(3000000000)})
        insertProduct(id, QStringLiteral("商品%1").arg(id));
    startProgram();
    LabelWindow* w = openOnRow("w_103", 1);
    ASSERT_EQ(shownId(w), 40000);
    w->sle_2->setText("0");
    recordPrints(w);
    buttonNamed(w, "cb_18")->click();
    pump();
    EXPECT_EQ(w->st_1->text(), "65537");
    EXPECT_EQ(shownId(w), 65537);

    w->sle_2->setText("2");
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_EQ(printed, (std::vector<qint64>{65537, 3000000000LL}));
}

// Clicks on 打印 while 下一张 steps are kept: once the step ends, the label
// it loaded prints, once.
TEST_F(ServerRunTest, PrintClickedDuringNextLabelPrintsTheNewLabelOnce)
{
    startWithProducts(5);
    LabelWindow* w = openOnRow("w_102", 2);
    w->sle_2->setText("1");
    // Queued, they run inside the step's first turn of the event loop.
    w->printButton->postClick();
    w->printButton->postClick();
    buttonNamed(w, "cb_18")->click();
    pump();

    EXPECT_EQ(shownId(w), idOfRow(3));
    EXPECT_TRUE(dialogs().messages.empty());
    ASSERT_TRUE(server.waitUntilIdle()) << server.errorLog().toStdString();
    const QStringList jobs = server.jobsOut(queue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(rowOfPrintedLabel(jobs[0]), 3);
    EXPECT_FALSE(w->running);
}

} // namespace
} // namespace test
