#pragma once
// The user's clicks and keys on the real program's windows on an X display,
// through xdotool. Points are given in window units, as the windows place
// their controls. No test framework here: the benchmarks use it as well.
#include <QString>
#include <QStringList>

namespace test {

class XClicks {
public:
    explicit XClicks(QString display) : m_display(std::move(display)) {}

    // xdotool on the display; false when it failed. What it printed goes to *printed.
    bool xdotool(const QStringList& arguments, QString* printed = nullptr) const;
    // Moves to a point of a program's window and clicks there, then does
    // `then` (more xdotool commands: keys to type, …). Only that program's own
    // window, also where another's lies over it: other tests show windows of
    // the same title on the same display.
    bool clickAt(qint64 pid, const QString& title, int x, int y, const QStringList& then = {}) const;
    // Only moves there, so that a click alone can follow at a moment of the caller's choosing.
    bool pointAt(qint64 pid, const QString& title, int x, int y) const;
    // Whether the program shows a window of that title now.
    bool shows(qint64 pid, const QString& title) const;

private:
    QStringList toPoint(qint64 pid, const QString& title, int x, int y) const;
    QString m_display;
};

} // namespace test
