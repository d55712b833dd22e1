// Clicks on the label window's 下一张 and on the catalogue's next-row command
// while a batch waits for a print server that is silent or refuses: those
// handled while it waits, and those still queued when the batch learns that
// a label was not printed. The window's own 下一张 is ignored as during the
// batch; once everything queued has run, the grid and the window stand on the
// first label not printed, the one the message names, so that the next batch
// goes on exactly there.
#include "label_run_fixture.h"

#include "labels/print/batch_run.h"

#include <QRegularExpression>
#include <QThread>
#include <QTimer>

namespace test {
namespace {

enum class Fault { Silent, Stopped, Refuses };

struct QueuedCase {
    const char* what;
    Fault fault;
    int breakAt; // the server fails after this label printed; 0: before the click on 批打
    // The click on 批打 itself queued: the batch then runs inside the handling
    // of queued events, and the clicks queued behind it still run in time.
    bool batchQueued = false;
};

void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.what; }

class QueuedClicks : public ServerRunTest, public ::testing::WithParamInterface<QueuedCase> {
protected:
    void breakServer()
    {
        switch (GetParam().fault) {
        case Fault::Silent: server.pause(kResumeAfterMs); break;
        case Fault::Stopped: server.stop(); break;
        case Fault::Refuses: ASSERT_TRUE(server.ask(IPP_OP_CUPS_REJECT_JOBS, queue)); break;
        }
    }

    // The user's clicks on both next commands, as they come: handled now, or
    // queued behind what is waiting.
    void clickNext(LabelWindow* w, bool queued)
    {
        for (pf::CommandButton* next : {buttonNamed(w, "cb_18"), main01->cb_4})
            queued ? next->postClick() : next->click();
    }
};

// The run learns of a refusal a moment after it happened, beside the drawing.
bool waitUntilRefused(const labels::BatchRun& run)
{
    for (int ms = 0; ms < 20000 && run.jobs.failure().isEmpty(); ms += 10) QThread::msleep(10);
    return !run.jobs.failure().isEmpty();
}

TEST_P(QueuedClicks, LeaveTheGridAndTheWindowOnTheFirstLabelNotPrinted)
{
    const QueuedCase& c = GetParam();
    // More products than labels: the window's own 下一张 would step on.
    constexpr int kLabels = 20, kProducts = 30;
    startWithProducts(kProducts);
    LabelWindow* w = openOnRow("w_102", 1);
    ASSERT_TRUE(w);
    w->sle_2->setText(QString::number(kLabels));

    bool queued = false;
    recordPrints(w, [&](int label) {
        // A pause lets the first labels reach the server before it fails.
        if (label == c.breakAt - 3) QThread::msleep(300);
        if (label == c.breakAt) {
            QThread::msleep(300);
            breakServer();
        }
        if (c.breakAt > 0 && label == c.breakAt + 1) ASSERT_TRUE(waitUntilRefused(*w->batch));
        // The label just printed was refused: clicks that came in the last
        // moment of its wait are still queued.
        if (w->printFailed && !queued) {
            queued = true;
            clickNext(w, true);
            clickNext(w, true);
        }
    });

    // While the batch waits for a silent server, the user clicks on.
    int clicksWhileWaiting = 0;
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (w->batch && (w->batch->jobs.adding() || w->batch->handingOut) && clicksWhileWaiting < 3) {
            ++clicksWhileWaiting;
            clickNext(w, false);
            // The label on show is still the one the batch prints.
            if (w->batch && !w->batch->labels.empty()) EXPECT_EQ(w->productId(), w->batch->labels.back().id);
        }
    });
    meanwhile.start(50);

    if (c.breakAt == 0) breakServer();
    if (c.batchQueued) {
        buttonNamed(w, "cb_5")->postClick();
        pump();
    } else {
        buttonNamed(w, "cb_5")->click();
    }
    meanwhile.stop();
    pump();
    server.resume();

    EXPECT_TRUE(queued);
    if (c.fault == Fault::Silent && c.breakAt == 0) EXPECT_EQ(clicksWhileWaiting, 3);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const QString said = dialogs().messages[0].text;
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("^打印失败：.*已打印 (\\d+) 张，从流水号 \\d+（商品\\d+）起没有打印。$"))
            .match(said);
    ASSERT_TRUE(count.hasMatch()) << said.toStdString();
    const long next = count.captured(1).toLong() + 1;
    EXPECT_TRUE(said.contains(QStringLiteral("流水号 %1（商品%2）").arg(idOfRow(next)).arg(next - 1)))
        << said.toStdString();
    EXPECT_EQ(gridRow(), next);
    EXPECT_EQ(shownId(w), idOfRow(next));
    EXPECT_EQ(w->productId(), idOfRow(next));

    // The server holds the labels printed, in order; a silent one perhaps the
    // label whose answer never came as well.
    if (c.fault == Fault::Stopped) ASSERT_EQ(server.start(), QString());
    EXPECT_TRUE(server.waitUntilIdle()) << server.errorLog().toStdString();
    QThread::msleep(300); // a job taken as the server woke up
    std::vector<long> rows;
    for (const QString& job : server.jobsOut(queue)) rows.push_back(rowOfPrintedLabel(job));
    EXPECT_GE(long(rows.size()), next - 1);
    EXPECT_LE(long(rows.size()), c.fault == Fault::Silent ? next : next - 1);
    for (size_t n = 0; n < rows.size(); ++n) EXPECT_EQ(rows[n], long(n) + 1) << "job " << n + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Server, QueuedClicks,
    ::testing::Values(QueuedCase{"a silent server, before the first label", Fault::Silent, 0},
                      QueuedCase{"a stopped server, before the first label", Fault::Stopped, 0},
                      QueuedCase{"a stopped server, before the first label, 批打 queued", Fault::Stopped, 0, true},
                      QueuedCase{"a silent server, partway", Fault::Silent, 6},
                      QueuedCase{"a queue that stops taking jobs, partway", Fault::Refuses, 6}));

} // namespace
} // namespace test
