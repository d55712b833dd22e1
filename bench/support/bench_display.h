#pragma once
// A real X display for the benchmarks that measure what the user's screen
// costs: the test runner's Xvfb (TIVOMA_XVFB_DISPLAY) when given, else an
// Xvfb of the benchmark's own, stopped again at the end; on the latter a
// window manager too where a benchmark asks for one, as a desktop has.
#include <QString>
#include <sys/types.h>

namespace bench {

class XDisplay {
public:
    XDisplay() = default;
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    ~XDisplay();
    // Points DISPLAY and QT_QPA_PLATFORM at the display. false, with a line
    // on stdout saying why, when there is none to be had.
    bool start();
    // Starts a window manager (openbox) on the display and waits until it
    // manages it: windows get frames, and a window maximises to the work
    // area. Only on an Xvfb of the benchmark's own: the test runner's display
    // serves the tests, which expect none. false, with a line on stdout
    // saying why, when there is none to be had.
    bool startWindowManager();

private:
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
};

// Why the visible window of process `pid` is not maximised as a window
// manager maximises it (its state says so, and its frame covers the screen's
// work area exactly); empty when it is. Waits up to `ms` for the window
// manager to get there.
QString notMaximised(qint64 pid, int ms);

} // namespace bench
