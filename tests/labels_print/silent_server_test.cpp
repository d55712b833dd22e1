// A print server that stops answering (hung, or stopped as here with SIGSTOP)
// in the middle of a print: within the print layer's time limit the print
// fails with its message, as a refusal does; the window paints meanwhile and
// stays usable (a second click prints nothing twice, says nothing of its own
// and breaks no run; a window closed meanwhile is no harm); and the server
// holds exactly the labels the message counts, or one more: the job whose
// answer never came, which the message counts as not printed, so that no
// label is ever skipped.
#include "label_run_fixture.h"

#include "labels/common/label_window.h"
#include "labels/print/batch_run.h"
#include "platform/runtime/application.h"
#include "support/paint_counter.h"

#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace test {
namespace {

// What the user does while the print waits for the server.
enum class Meanwhile { Nothing, ClicksAgain, ClosesTheWindow };

struct SilentCase {
    const char* what;
    const char* button;  // "cb_1" 打印, "cb_5" 批打
    int labels;          // the batch count
    int stopAt;          // the server stops after this label printed; 0: before the click
    const char* said;    // the whole message; "已打印 (\d+) 张" counts the labels printed
    Meanwhile meanwhile = Meanwhile::Nothing;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.what; }

const char* const kPartway = "^打印失败：打印服务没有回应(（最后送出的一张也许稍后仍会打印出来）)?。"
                             "已打印 (\\d+) 张，从流水号 \\d+（商品\\d+）起没有打印。$";

class SilentServer : public ServerRunTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentServer, ThePrintFailsWithinTheLimitWhileTheWindowGoesOn)
{
    const SilentCase& c = GetParam();
    startWithProducts(20);
    LabelWindow* w = openOnRow("w_102", 1);
    ASSERT_TRUE(w);
    w->sle_2->setText(QString::number(c.labels));
    QPointer<LabelWindow> win(w);
    recordPrints(w, [&](int label) {
        // Labels on their way before the server stops reach it first.
        if (label == c.stopAt - 3) QThread::msleep(300);
        if (label == c.stopAt) {
            QThread::msleep(300);
            server.pause(kResumeAfterMs);
        }
    });

    // Meanwhile the window is asked to paint now and then, and the user acts
    // once while the print waits for the server.
    PaintCounter counter;
    w->qwidget()->installEventFilter(&counter);
    int paintsAtStop = 0, paintsWhileStopped = 0;
    bool acted = false;
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (!server.paused()) return;
        if (!win) return;
        paintsWhileStopped = counter.paints - paintsAtStop;
        win->qwidget()->update();
        const bool waiting = !win->batch || win->batch->jobs.adding() || win->batch->handingOut;
        if (acted || !waiting || c.meanwhile == Meanwhile::Nothing) return;
        acted = true;
        if (c.meanwhile == Meanwhile::ClicksAgain) {
            buttonNamed(win, "cb_5")->click();
            buttonNamed(win, "cb_1")->click();
        } else {
            pf::close(win);
        }
    });
    meanwhile.start(50);

    if (c.stopAt == 0) server.pause(kResumeAfterMs);
    paintsAtStop = counter.paints;
    buttonNamed(w, c.button)->click();
    meanwhile.stop();
    const bool stoppedThroughout = !server.resumedByItself();
    server.resume();
    pump();

    EXPECT_TRUE(stoppedThroughout) << "no message within the limit";
    if (c.meanwhile != Meanwhile::Nothing) EXPECT_TRUE(acted);
    if (c.meanwhile != Meanwhile::ClosesTheWindow) EXPECT_GE(paintsWhileStopped, 3);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const ShownMessage said = dialogs().messages[0];
    EXPECT_EQ(said.title, QStringLiteral("提示信息"));
    const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(c.said)).match(said.text);
    ASSERT_TRUE(match.hasMatch()) << said.text.toStdString();
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("已打印 (\\d+) 张")).match(said.text);
    const int printed = count.hasMatch() ? count.captured(1).toInt() : 0;

    // The first label not printed: named, and the grid and the window on it.
    const long next = printed + 1;
    if (count.hasMatch())
        EXPECT_TRUE(said.text.contains(QStringLiteral("流水号 %1（商品%2）").arg(idOfRow(next)).arg(next - 1)))
            << said.text.toStdString();
    EXPECT_EQ(gridRow(), next);
    if (win) EXPECT_EQ(shownId(win), idOfRow(next));

    // The server, answering again, holds those labels, or one more.
    EXPECT_TRUE(server.waitUntilIdle()) << server.errorLog().toStdString();
    QThread::msleep(300); // a job taken as the server woke up
    ASSERT_TRUE(server.waitUntilIdle());
    const QStringList jobs = server.jobsOut(queue);
    EXPECT_GE(jobs.size(), printed);
    EXPECT_LE(jobs.size(), printed + 1);
    for (int n = 0; n < jobs.size(); ++n) EXPECT_EQ(rowOfPrintedLabel(jobs[n]), n + 1) << "job " << n + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Server, SilentServer,
    ::testing::Values(
        SilentCase{"the print command", "cb_1", 1, 0, "^打印失败：打印服务没有回应。$"},
        // Ignored as during a batch: no second job, no message of their own.
        SilentCase{"the print command, with 批打 and 打印 clicked meanwhile", "cb_1", 1, 0,
                   "^打印失败：打印服务没有回应。$", Meanwhile::ClicksAgain},
        SilentCase{"a batch, at the printer check before its first label", "cb_5", 5, 0,
                   "^打印失败：打印服务没有回应。已打印 0 张，从流水号 1001（商品0）起没有打印。$"},
        SilentCase{"a batch, partway", "cb_5", 20, 6, kPartway},
        SilentCase{"a batch, partway, with 批打 and 打印 clicked meanwhile", "cb_5", 20, 6, kPartway,
                   Meanwhile::ClicksAgain},
        SilentCase{"a batch, partway, its window closed meanwhile", "cb_5", 20, 6, kPartway,
                   Meanwhile::ClosesTheWindow}));

} // namespace
} // namespace test
