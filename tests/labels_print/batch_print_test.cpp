// The batch prints: which products print, in which order, and where the
// catalogue grid ends; one run at a time; closing a window mid-run.
#include "label_run_fixture.h"

#include "platform/runtime/application.h"
#include "platform/runtime/window.h"

#include <QDir>
#include <QPointer>

namespace test {
namespace {

struct BatchCase {
    const char* window;
    const char* count;          // the batch count box
    int rows;                   // products in the catalogue
    long start;                 // the row the window opens on
    std::vector<long> printedRows;
    long finalRow;
    long gridMovedTo = 0;       // the user moves the grid after the open (0: not)
};

void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.window << " count \"" << c.count << "\" rows " << c.rows << " start " << c.start;
    if (c.gridMovedTo)
        *os << " grid moved to " << c.gridMovedTo;
}

class BatchTable : public LabelRunTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTable, PrintsTheRowsInOrderAndStopsAtTheCatalogueEnd)
{
    const BatchCase& c = GetParam();
    startWithProducts(c.rows);
    LabelWindow* w = openOnRow(c.window, c.start);
    ASSERT_TRUE(w);
    pf::StaticText* rowBox = nullptr;
    for (const char* name : {"st_prid", "st_2"})
        for (pf::Control* ctl : w->control())
            if (!rowBox && ctl->name() == QLatin1String(name) && ctl->text() == QString::number(c.start))
                rowBox = qobject_cast<pf::StaticText*>(ctl);
    if (c.gridMovedTo) {
        grid().scrollToRow(c.gridMovedTo);
        pump();
    }
    recordPrints(w);
    w->sle_2->setText(QString::fromUtf8(c.count));

    buttonNamed(w, singleLabelKind(c.window).batchButton)->click();
    pump();

    std::vector<qint64> expected;
    for (long row : c.printedRows)
        expected.push_back(idOfRow(row));
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(gridRow(), c.finalRow);
    // The label and st_1 show the last product printed.
    EXPECT_EQ(shownId(w), expected.back());
    EXPECT_EQ(w->productId(), expected.back());
    // The count box and the row number from the open are left alone.
    EXPECT_EQ(w->sle_2->text(), QString::fromUtf8(c.count));
    if (rowBox)
        EXPECT_EQ(rowBox->text(), QString::number(c.start));
    EXPECT_FALSE(w->running);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchTable,
    ::testing::Values(
        // One row per label.
        BatchCase{"w_102", "1", 20, 4, {4}, 4}, BatchCase{"w_102", "0", 20, 4, {4}, 4},
        BatchCase{"w_102", "-3", 20, 4, {4}, 4}, BatchCase{"w_102", "", 20, 4, {4}, 4},
        BatchCase{"w_102", "abc", 20, 4, {4}, 4}, BatchCase{"w_102", "3", 20, 4, {4, 5, 6}, 6},
        // At the catalogue's end the run stops rather than repeat the last product.
        BatchCase{"w_103", "5", 10, 8, {8, 9, 10}, 10},
        BatchCase{"w_104", "50", 12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12},
        BatchCase{"w_102", "12", 12, 12, {12}, 12},
        // The further labels follow the grid, not the label on show.
        BatchCase{"w_102", "2", 20, 4, {4, 10}, 10, 9},
        // The label on show is not the grid's last row: that row still prints once.
        BatchCase{"w_103", "3", 20, 4, {4, 20}, 20, 20},
        // Every second row in the price-reduction windows.
        BatchCase{"w_105", "3", 20, 4, {4, 6, 8}, 8}, BatchCase{"w_105", "1", 20, 4, {4}, 4},
        BatchCase{"w_106", "5", 10, 7, {7, 9, 10}, 10},
        BatchCase{"w_112", "50", 12, 1, {1, 3, 5, 7, 9, 11, 12}, 12},
        BatchCase{"w_112", "2", 20, 4, {4, 11}, 11, 9}));

TEST_F(LabelRunTest, ASecondBatchOrNextLabelDuringARunIsIgnored)
{
    startWithProducts(10);
    LabelWindow* w = openOnRow("w_102", 1);
    w->sle_2->setText("3");
    recordPrints(w, [w](int label) {
        if (label == 1) {
            buttonNamed(w, "cb_5")->click();   // "批打" again
            buttonNamed(w, "cb_18")->click();  // "下一张"
        }
    });
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(1), idOfRow(2), idOfRow(3)}));
    EXPECT_EQ(gridRow(), 3);

    // Once the run is over the buttons work again.
    printed.clear();
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(3), idOfRow(4), idOfRow(5)}));
}

TEST_F(LabelRunTest, ClosingTheLabelWindowMidRunEndsTheRunQuietly)
{
    startWithProducts(10);
    QPointer<LabelWindow> w = openOnRow("w_105", 1);
    w->sle_2->setText("5");
    recordPrints(w, [w](int label) {
        if (label == 2)
            pf::close(w);
    });
    buttonNamed(w, "cb_3")->click();
    pump();
    EXPECT_FALSE(w);
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(1), idOfRow(3)}));
    EXPECT_EQ(gridRow(), 3);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(LabelRunTest, ClosingMain01MidRunEndsTheRunAndLeavesTheWindowUsable)
{
    startWithProducts(10);
    LabelWindow* w = openOnRow("w_104", 2);
    w->sle_2->setText("5");
    recordPrints(w, [](int label) {
        if (label == 2)
            pf::close(main01);
    });
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_FALSE(main01);
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(2), idOfRow(3)}));
    EXPECT_FALSE(w->running);

    // Without the catalogue only the label on show prints, and the next label does nothing.
    printed.clear();
    buttonNamed(w, "cb_5")->click();
    pump();
    buttonNamed(w, "cb_18")->click();
    pump();
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(3)}));
    EXPECT_EQ(w->productId(), idOfRow(3));
}

TEST_F(LabelRunTest, AFailedPrintIsReportedOnceAndEndsTheRun)
{
    startWithProducts(10);
    LabelWindow* w = openOnRow("w_102", 1);
    pf::setPrintToPdf(shopPath("no-such-folder/label.pdf"));
    w->sle_2->setText("3");
    recordPrints(w);
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_EQ(printed, std::vector<qint64>{idOfRow(1)});
    EXPECT_EQ(gridRow(), 1);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("提示信息"));
    EXPECT_TRUE(dialogs().messages[0].text.startsWith(QStringLiteral("打印失败："))) << dialogs().messages[0].text.toStdString();
    // p_1 is hidden whether or not the job went out.
    EXPECT_EQ(w->dw_1->describe("p_1.visible"), "0");
}

TEST_F(LabelRunTest, AJobRefusedWhenTheRunHandsItOutIsReportedOnce)
{
    startWithProducts(10);
    LabelWindow* w = openOnRow("w_102", 1);
    QDir(shopPath("out")).mkpath(".");
    pf::setPrintToPdf(shopPath("out/label.pdf"));
    w->sle_2->setText("3");
    // The folder goes away after the last label was drawn, before its job is handed out.
    recordPrints(w, [this](int n) {
        if (n == 3) QDir(shopPath("out")).removeRecursively();
    });
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_EQ(printed, (std::vector<qint64>{idOfRow(1), idOfRow(2), idOfRow(3)}));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith(QStringLiteral("打印失败："))) << dialogs().messages[0].text.toStdString();
    EXPECT_TRUE(w->printFailed);
    EXPECT_FALSE(w->running);
}

} // namespace
} // namespace test
