#include "support/bench_display.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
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
// Starts `program` with `arguments` (a null-ended list), its output thrown away.
pid_t spawnQuietly(const QByteArray& program, const std::vector<const char*>& arguments)
{
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(program.constData(), const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    return pid;
}

void stop(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// What an X tool prints about the display; empty when it failed.
QString ask(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The numbers after "NAME(TYPE) = " in what xprop prints.
QList<int> cardinals(const QString& xprop, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^%1\\(CARDINAL\\) = ([0-9, ]+)$").arg(name),
                                  QRegularExpression::MultilineOption);
    QList<int> values;
    for (const QString& v : line.match(xprop).captured(1).split(u',', Qt::SkipEmptyParts)) values << v.trimmed().toInt();
    return values;
}

// The window's frame and whether its state says maximised; why not, when it cannot be read.
QString frameOf(qint64 pid, QRect* frame, QRect* workArea, bool* maximised)
{
    const QString windows = ask("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
    const QString window = windows.section(u'\n', 0, 0).trimmed();
    if (window.isEmpty()) return QStringLiteral("no visible window of the program");
    const QString props = ask("xprop", {"-id", window, "_NET_WM_STATE", "_NET_FRAME_EXTENTS"});
    const QString info = ask("xwininfo", {"-id", window});
    const QList<int> area = cardinals(ask("xprop", {"-root", "_NET_WORKAREA"}), "_NET_WORKAREA");
    const QList<int> extents = cardinals(props, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    const auto number = [&](const char* label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?[0-9]+)").arg(label)).match(info).captured(1).toInt();
    };
    if (area.size() < 4 || extents.size() != 4 || info.isEmpty())
        return QStringLiteral("the window manager names no work area or frame (is one running?)");
    *workArea = QRect(area[0], area[1], area[2], area[3]);
    *frame = QRect(number("Absolute upper-left X") - extents[0], number("Absolute upper-left Y") - extents[2],
                   number("Width") + extents[0] + extents[1], number("Height") + extents[2] + extents[3]);
    *maximised = props.contains("_NET_WM_STATE_MAXIMIZED_VERT") && props.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    return {};
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

QString notMaximised(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        QRect frame, workArea;
        bool maximised = false;
        QString why = frameOf(pid, &frame, &workArea, &maximised);
        if (why.isEmpty() && maximised && frame == workArea) return {};
        if (why.isEmpty())
            why = QStringLiteral("its frame is %1 on a work area of %2%3")
                      .arg(rectText(frame), rectText(workArea), maximised ? QString() : QStringLiteral(", its state not maximised"));
        if (deadline.hasExpired()) return why;
        QThread::msleep(50);
    }
}

bool XDisplay::startWindowManager()
{
    if (m_server <= 0) {
        std::printf("skipped: a window manager is started only on an Xvfb of the benchmark's own "
                    "(TIVOMA_XVFB_DISPLAY is set)\n");
        return false;
    }
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        std::printf("skipped: openbox or xprop is not installed (apt-get install openbox x11-utils)\n");
        return false;
    }
    const QByteArray program = openbox.toLocal8Bit();
    m_windowManager = spawnQuietly(program, {"openbox", nullptr});
    // It manages the display once it names itself on the root window.
    for (int wait = 0; wait < 200 && m_windowManager > 0; ++wait) {
        if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
            m_windowManager = 0;
            break;
        }
        if (ask("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) return true;
        QThread::msleep(50);
    }
    stop(m_windowManager);
    std::printf("skipped: openbox did not come up on the display\n");
    return false;
}

XDisplay::~XDisplay()
{
    stop(m_windowManager);
    stop(m_server);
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
        pid_t pid = spawnQuietly(xvfb.toLocal8Bit(), {"Xvfb", display.constData(), "-screen", "0", "1920x1080x24",
                                                      "-nolisten", "tcp", nullptr});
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
        stop(pid);
    }
    std::printf("skipped: no Xvfb display could be started\n");
    return false;
}

} // namespace bench
