#include "support/bench_display.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {
void useDisplay(const QByteArray& display)
{
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
}
} // namespace

XDisplay::~XDisplay()
{
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

bool XDisplay::start()
{
    const QByteArray given = qgetenv("TIVOMA_XVFB_DISPLAY");
    if (!given.isEmpty()) {
        useDisplay(given);
        return true;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        std::printf("skipped: Xvfb is not installed (apt-get install xvfb), and TIVOMA_XVFB_DISPLAY is not set\n");
        return false;
    }
    for (int n = 150; n < 200; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
        const QByteArray display = ":" + QByteArray::number(n);
        const QByteArray program = xvfb.toLocal8Bit();
        const pid_t pid = fork();
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(program.constData(), "Xvfb", display.constData(), "-screen", "0", "1920x1080x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) break;
        for (int wait = 0; wait < 100 && !QFile::exists(socket); ++wait) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            QThread::msleep(50);
        }
        if (QFile::exists(socket)) {
            m_server = pid;
            useDisplay(display);
            return true;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::printf("skipped: no Xvfb display could be started\n");
    return false;
}

} // namespace bench
