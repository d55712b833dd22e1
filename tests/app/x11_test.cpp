// The program on a real X server (scripts/test starts Xvfb and names it in
// TIVOMA_XVFB_DISPLAY): main01 opens and a second copy is refused; the exit
// button ends it; a batch started with the user's clicks reaches the
// printer as a job per label. And on an X server of the test's own that ends
// under it: the program ends cleanly.
#include "support/pdf_reader.h"
#include "support/print_server.h"
#include "support/shop_fixture.h"
#include "support/x_clicks.h"

#include "app/welkrona.h"
#include "platform/runtime/window_lookup.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QThread>
#include <sqlite3.h>

using namespace test;

namespace {

// The real program, in the shop folder, on an X display.
void startOnDisplay(QProcess& p, const QString& shop, const QString& display,
                  QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.insert("TIVOMA_DIALOGS_TO_STDERR", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(shop);
    p.start(QStringLiteral(TIVOMA_BINARY), {});
    ASSERT_TRUE(p.waitForStarted(10000));
}

class OnX11 : public ShopFixture {
protected:
    void SetUp() override
    {
        display = qEnvironmentVariable("TIVOMA_XVFB_DISPLAY");
        if (display.isEmpty())
            GTEST_SKIP() << "no X server (TIVOMA_XVFB_DISPLAY is not set)";
        ShopFixture::SetUp();
    }
    void start(QProcess& p, QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        startOnDisplay(p, shopPath(), display, env);
    }
    // The user's clicks on the test's display.
    bool clickAt(qint64 pid, const QString& title, int x, int y, const QStringList& then = {})
    {
        return XClicks(display).clickAt(pid, title, x, y, then);
    }
    QString display;
};

bool waitForTitle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !pf::findWindow(mainWindowTitle()))
        QThread::msleep(20);
    return pf::findWindow(mainWindowTitle());
}

} // namespace

TEST_F(OnX11, Main01OpensAndASecondCopyIsRefused)
{
    QProcess first;
    start(first);
    auto stop = qScopeGuard([&] { first.kill(); first.waitForFinished(5000); });
    ASSERT_TRUE(waitForTitle(20000)) << first.readAllStandardError().toStdString();
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("messagebox\t提示信息\tTivoma已经运行！")))
        << "the second copy said: " << said.toStdString() << " (exit " << second.exitCode() << (second.exitStatus() == QProcess::CrashExit ? ", crashed" : "") << ")";
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(OnX11, ClickingExitInMain01EndsTheProgramAndFreesTheTitle)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    QProcess program;
    start(program);
    ASSERT_TRUE(waitForTitle(20000)) << program.readAllStandardError().toStdString();

    // The title can be claimed a moment before the window is mapped and laid
    // out; on a loaded machine a first click may land before that, so click
    // again until the program has ended. "退出" (cb_17) sits at 4133, 64 and
    // is 251 x 108 units.
    bool ended = false;
    for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
        ASSERT_TRUE(clickAt(program.processId(), "^Tivoma1\\.39R1", 4133 + 251 / 2, 64 + 108 / 2));
        ended = program.waitForFinished(2000);
    }
    ASSERT_TRUE(ended) << "the program is still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(pf::findWindow(mainWindowTitle()));

    QProcess next;
    start(next);
    EXPECT_TRUE(waitForTitle(20000));
    next.kill();
    next.waitForFinished(5000);
}

TEST_F(OnX11, ABatchOfTwelveLabelsReachesThePrinterAsTwelveJobsInCatalogueOrder)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    test::PrintServer server;
    if (const QString why = server.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The program prints to the server's default printer, as a shop's does.
    const QString queue = QStringLiteral("TivomaTestPdf");
    ASSERT_TRUE(server.addQueue(queue));
    ASSERT_TRUE(server.makeDefault(queue));

    QProcess program;
    start(program, server.environment());
    auto stop = qScopeGuard([&] { program.kill(); program.waitForFinished(5000); });
    ASSERT_TRUE(waitForTitle(20000)) << program.readAllStandardError().toStdString();
    const qint64 pid = program.processId();

    // main01's "大标" (cb_1, 64, 204, 261 x 108) opens the large label on row 1.
    bool opened = false;
    for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
        ASSERT_TRUE(clickAt(pid, "^Tivoma1\\.39R1", 64 + 261 / 2, 204 + 108 / 2));
        opened = XClicks(display).shows(pid, "d102$");
        if (!opened) QThread::msleep(500);
    }
    ASSERT_TRUE(opened) << program.readAllStandardError().toStdString();
    // The batch count box (sle_2, 2441, 260, 274 x 100) takes "12"; "批打" (cb_5, 2738, 256, 224 x 108) runs.
    ASSERT_TRUE(clickAt(pid, "d102$", 2441 + 274 / 2, 260 + 100 / 2, {"key", "ctrl+a", "type", "12"}));
    ASSERT_TRUE(clickAt(pid, "d102$", 2738 + 224 / 2, 256 + 108 / 2));

    ASSERT_TRUE(server.waitForJobs(queue, 12, 60000))
        << server.jobsOut(queue).size() << " jobs; the program said: " << program.readAllStandardError().toStdString();
    ASSERT_TRUE(server.waitUntilIdle());
    QThread::msleep(500);
    const QStringList jobs = server.jobsOut(queue);
    ASSERT_EQ(jobs.size(), 12);
    // Products 1 to 12 of the demo catalogue, each job one page with its own name.
    for (int n = 0; n < 12; ++n) {
        const QString text = test::pdfText(jobs[n]);
        EXPECT_EQ(text.count(u'\f'), 1) << jobs[n].toStdString();
        const std::optional<QVariant> name = productValue(n + 1, QStringLiteral("s1"));
        ASSERT_TRUE(name && !name->toString().isEmpty());
        EXPECT_TRUE(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(name->toString()))
            << "job " << n + 1 << " is not product " << n + 1 << ": " << text.toStdString();
    }
    EXPECT_EQ(program.state(), QProcess::Running);
}

namespace {

// The file as another program checks it: "ok" when SQLite finds it whole.
QString integrityOf(const QString& path)
{
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

} // namespace

// The X server ends under a running copy (a logout, a dropped remote session).
// The server is the test's own: the one scripts/test started serves others.
using LostDisplay = ShopFixture;

TEST_F(LostDisplay, EndsTheProgramWithAnOrdinaryStatusAndLeavesTheCatalogueWhole)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess xvfb;
    // Xvfb picks a free display itself and names it on its standard output when ready.
    xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    auto stopXvfb = qScopeGuard([&] { xvfb.kill(); xvfb.waitForFinished(5000); });
    QDeadlineTimer ready(20000);
    while (!xvfb.canReadLine() && !ready.hasExpired() && xvfb.state() == QProcess::Running)
        xvfb.waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb.readLine()).trimmed();
    ASSERT_FALSE(number.isEmpty()) << "Xvfb named no display";

    const long products = committedProductCount();
    QProcess program;
    // Memory left to the system at such an end is no fault; memory errors are.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0:" + env.value("ASAN_OPTIONS"));
    startOnDisplay(program, shopPath(), u':' + number, env);
    auto stopProgram = qScopeGuard([&] { program.kill(); program.waitForFinished(5000); });
    ASSERT_TRUE(waitForTitle(20000)) << program.readAllStandardError().toStdString();

    xvfb.kill();
    ASSERT_TRUE(xvfb.waitForFinished(10000));
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program is still running without its display";
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_LT(program.exitCode(), 128);
    EXPECT_FALSE(said.contains(QStringLiteral("Sanitizer"))) << said.toStdString();
    EXPECT_EQ(integrityOf(shopPath(QStringLiteral("Welkrona.mdb"))), QStringLiteral("ok"));
    EXPECT_EQ(committedProductCount(), products);
    EXPECT_FALSE(pf::findWindow(mainWindowTitle()));
}
