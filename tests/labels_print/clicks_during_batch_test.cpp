// Clicks while a batch prints: in main01 on 下一张, on an earlier grid row,
// on the row the grid shows, on an earlier row and then the launcher of the
// printing window; in the label window on 打印 and 下一张. Whatever the user
// clicks, the print server receives the batch's products, each once, in order
// from the row where the batch started; afterwards the grid and the window
// stand on the last label. When the printer fails partway, the jobs received
// are the first of those products, as many as the message says were printed,
// and the grid and the window stand on the first label not printed.
#include "label_run_fixture.h"

#include "labels/print/batch_run.h"
#include "platform/runtime/events.h"
#include "support/mouse.h"

#include "platform/report/view/view_widget.h"

#include <QRegularExpression>
#include <QThread>

namespace test {
namespace {

enum class Click { NextRow, EarlierRow, CurrentRow, EarlierRowThenLauncher, WindowPrint, WindowNext };
enum class Fault { None, Refuses, Silent };

struct BatchWindow {
    const char* key;
    const char* batchButton;  // "批打"
    const char* launcher;     // main01's button that opens the window
    int rowsPerLabel;         // 2 in the price-reduction windows
};
const BatchWindow kLarge{"w_102", "cb_5", "cb_1", 1};
const BatchWindow kLargeReduced{"w_105", "cb_3", "cb_9", 2};
const BatchWindow kSmallReduced{"w_112", "cb_3", "cb_23", 2};
const BatchWindow kOneAcross{"w_107", "cb_3", "cb_18", 1};

struct ClickCase {
    const char* what;
    BatchWindow window;
    Click click;
    Fault fault = Fault::None;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

constexpr int kRows = 16, kStart = 3, kLabels = 6;
constexpr int kFaultAt = 4;  // the printer fails after this label

// The catalogue rows a batch of kLabels prints from kStart on.
std::vector<long> batchRows(int rowsPerLabel)
{
    std::vector<long> rows;
    for (int k = 0; k < kLabels; ++k) rows.push_back(kStart + k * rowsPerLabel);
    return rows;
}

class ClicksDuringBatch : public ServerRunTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    // `click` after `rounds` further turns of the event loop: the user clicks
    // what the grid showed a moment ago, while the batch goes on.
    static void later(int rounds, std::function<void()> click)
    {
        pf::post(main01.data(), [rounds, click] { rounds == 0 ? click() : later(rounds - 1, click); });
    }

    // A click of the mouse on a grid row, as the user gives it.
    void clickRow(long row)
    {
        pf::report::ViewWidget* view = grid().viewWidget();
        clickLeft(view->viewport(), view->objectRect(QStringLiteral("id"), row).center());
        if (gridRow() == row) ++m_rowClicksTaken;
    }

    // The user's clicks after a label printed, each a moment later than the
    // one before, on what the windows showed then.
    void clickMeanwhile(LabelWindow* w)
    {
        const ClickCase& c = GetParam();
        const long row = gridRow();
        for (int rounds = 0; rounds < 5; ++rounds) {
            switch (c.click) {
            case Click::NextRow: later(rounds, [] { main01->cb_4->click(); }); break;
            case Click::EarlierRow: later(rounds, [this, row] { clickRow(std::max(1L, row - 2)); }); break;
            case Click::CurrentRow: later(rounds, [this, row] { clickRow(row); }); break;
            case Click::EarlierRowThenLauncher:
                later(rounds, [this, row, launcher = c.window.launcher] {
                    clickRow(std::max(1L, row - 2));
                    buttonNamed(main01.data(), launcher)->click();
                });
                break;
            case Click::WindowPrint: later(rounds, [w] { w->printButton->click(); }); break;
            case Click::WindowNext: later(rounds, [w] { buttonNamed(w, "cb_18")->click(); }); break;
            }
        }
    }

    void breakServer()
    {
        QThread::msleep(300); // the labels on their way reach the server first
        if (GetParam().fault == Fault::Refuses) ASSERT_TRUE(server.ask(IPP_OP_CUPS_REJECT_JOBS, queue));
        else server.pause(kResumeAfterMs);
    }

    // The catalogue rows of the jobs the server received, in order.
    std::vector<long> rowsReceived()
    {
        server.resume();
        EXPECT_TRUE(server.waitUntilIdle()) << server.errorLog().toStdString();
        QThread::msleep(300); // a job taken as the server woke up
        EXPECT_TRUE(server.waitUntilIdle());
        std::vector<long> rows;
        for (const QString& job : server.jobsOut(queue)) rows.push_back(rowOfPrintedLabel(job));
        return rows;
    }

    int m_rowClicksTaken = 0;
};

TEST_P(ClicksDuringBatch, LeaveTheBatchItsProducts)
{
    const ClickCase& c = GetParam();
    startWithProducts(kRows);
    LabelWindow* w = openOnRow(c.window.key, kStart);
    ASSERT_TRUE(w);
    w->sle_2->setText(QString::number(kLabels));

    int labels = 0;
    const std::function<void()> print = w->printButton->clicked;
    w->printButton->clicked = [&, print] {
        const size_t before = w->batch ? w->batch->labels.size() : 0;
        print();
        if (!w->batch || w->batch->labels.size() == before) return; // a click that printed nothing
        ++labels;
        // A pause lets the first labels reach the server before it fails.
        if (c.fault != Fault::None && labels == 1) QThread::msleep(300);
        if (c.fault != Fault::None && labels == kFaultAt) breakServer();
        if (labels < kLabels) clickMeanwhile(w);
    };
    buttonNamed(w, c.window.batchButton)->click();
    pump();

    const std::vector<long> rows = batchRows(c.window.rowsPerLabel);
    if (c.click == Click::EarlierRow || c.click == Click::CurrentRow || c.click == Click::EarlierRowThenLauncher)
        EXPECT_GT(m_rowClicksTaken, 0) << "no click reached the grid";
    if (c.fault == Fault::None) {
        EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(rowsReceived(), rows);
        EXPECT_EQ(gridRow(), rows.back());
        EXPECT_EQ(shownId(w), idOfRow(rows.back()));
        return;
    }

    ASSERT_EQ(dialogs().messages.size(), 1u);
    const QString said = dialogs().messages[0].text;
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("已打印 (\\d+) 张")).match(said);
    ASSERT_TRUE(count.hasMatch()) << said.toStdString();
    const size_t printed = count.captured(1).toUInt();
    ASSERT_GE(printed, 1u);
    ASSERT_LT(printed, rows.size());
    const long next = rows[printed];
    EXPECT_TRUE(said.contains(QStringLiteral("从流水号 %1（商品%2）起").arg(idOfRow(next)).arg(next - 1)))
        << said.toStdString();
    EXPECT_EQ(gridRow(), next);
    EXPECT_EQ(shownId(w), idOfRow(next));
    // A silent server may still print the job whose answer never came.
    const std::vector<long> received = rowsReceived();
    const size_t extra = c.fault == Fault::Silent ? 1 : 0;
    ASSERT_GE(received.size(), printed);
    ASSERT_LE(received.size(), printed + extra);
    EXPECT_EQ(received, std::vector<long>(rows.begin(), rows.begin() + long(received.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, ClicksDuringBatch,
    ::testing::Values(
        ClickCase{"w_102, main01's 下一张", kLarge, Click::NextRow},
        ClickCase{"w_102, an earlier grid row", kLarge, Click::EarlierRow},
        ClickCase{"w_102, the grid's current row", kLarge, Click::CurrentRow},
        ClickCase{"w_102, an earlier grid row, then 大标", kLarge, Click::EarlierRowThenLauncher},
        ClickCase{"w_102, its own 打印", kLarge, Click::WindowPrint},
        ClickCase{"w_102, its own 下一张", kLarge, Click::WindowNext},
        ClickCase{"w_105, main01's 下一张", kLargeReduced, Click::NextRow},
        ClickCase{"w_105, an earlier grid row", kLargeReduced, Click::EarlierRow},
        ClickCase{"w_105, the grid's current row", kLargeReduced, Click::CurrentRow},
        ClickCase{"w_107, main01's 下一张", kOneAcross, Click::NextRow},
        ClickCase{"w_107, an earlier grid row", kOneAcross, Click::EarlierRow},
        ClickCase{"w_107, the grid's current row", kOneAcross, Click::CurrentRow},
        ClickCase{"w_107, an earlier grid row, then 一列", kOneAcross, Click::EarlierRowThenLauncher},
        ClickCase{"w_107, its own 打印", kOneAcross, Click::WindowPrint},
        ClickCase{"w_102, an earlier grid row, the queue stops taking jobs", kLarge, Click::EarlierRow,
                  Fault::Refuses},
        ClickCase{"w_112, main01's 下一张, the server stops answering", kSmallReduced, Click::NextRow,
                  Fault::Silent}));

} // namespace
} // namespace test
