// The program on a real X server (scripts/test starts Xvfb and names it in
// TIVOMA_XVFB_DISPLAY): main01 opens and a second copy is refused.
#include "support/shop_fixture.h"

#include "app/welkrona.h"
#include "platform/core/units.h"
#include "platform/runtime/window_lookup.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QThread>

using namespace test;

namespace {

class OnX11 : public ShopFixture {
protected:
    void SetUp() override
    {
        display = qEnvironmentVariable("TIVOMA_XVFB_DISPLAY");
        if (display.isEmpty())
            GTEST_SKIP() << "no X server (TIVOMA_XVFB_DISPLAY is not set)";
        ShopFixture::SetUp();
    }
    void start(QProcess& p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIVOMA_DIALOGS_TO_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(shopPath());
        p.start(QStringLiteral(TIVOMA_BINARY), {});
        ASSERT_TRUE(p.waitForStarted(10000));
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

    // "退出" (cb_17) sits at 4133, 64 and is 251 x 108 units.
    const int x = pf::units::toPixelsX(4133 + 251 / 2);
    const int y = pf::units::toPixelsY(64 + 108 / 2);
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    xdotool.setProcessEnvironment(env);
    // The title can be claimed a moment before the window is mapped and laid
    // out; on a loaded machine a first click may land before that, so click
    // again until the program has ended. Only this program's own window is
    // clicked: other tests show windows of the same title on the same display.
    bool ended = false;
    for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
        xdotool.start("xdotool", {"search", "--sync", "--all", "--onlyvisible", "--pid", QString::number(program.processId()),
                                  "--name", "^Tivoma1\\.39R1", "mousemove", "--window", "%1", QString::number(x),
                                  QString::number(y), "click", "1"});
        ASSERT_TRUE(xdotool.waitForFinished(20000));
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
