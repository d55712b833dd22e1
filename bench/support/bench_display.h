#pragma once
// A real X display for the benchmarks that measure what the user's screen
// costs: the test runner's Xvfb (TIVOMA_XVFB_DISPLAY) when given, else an
// Xvfb of the benchmark's own, stopped again at the end.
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

private:
    pid_t m_server = 0;
};

} // namespace bench
