#include "x_clicks.h"

#include "platform/core/units.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace test {

bool XClicks::xdotool(const QStringList& arguments, QString* printed) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", arguments);
    const bool ok = tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (printed) *printed = QString::fromUtf8(tool.readAllStandardOutput());
    return ok;
}

QStringList XClicks::toPoint(qint64 pid, const QString& title, int x, int y) const
{
    return {"search", "--sync", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", title,
            "windowfocus", "--sync", "%1", "mousemove", "--window", "%1", QString::number(pf::units::toPixelsX(x)),
            QString::number(pf::units::toPixelsY(y))};
}

bool XClicks::clickAt(qint64 pid, const QString& title, int x, int y, const QStringList& then) const
{
    return xdotool(toPoint(pid, title, x, y) + QStringList{"click", "--window", "%1", "1"} + then);
}

bool XClicks::pointAt(qint64 pid, const QString& title, int x, int y) const
{
    return xdotool(toPoint(pid, title, x, y));
}

bool XClicks::shows(qint64 pid, const QString& title) const
{
    return xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", title});
}

} // namespace test
