#pragma once
// A window's run: a batch, a next-label step or a single print. While it
// lasts, the window's own print, next-label and batch commands ignore further
// clicks, and the windows repaint only a few times a second.
#include "platform/runtime/paint_pacing.h"

#include <QPointer>

class LabelWindow;

namespace labels {

// Marks a window's run for as long as it lives; the flag is cleared only if
// the window is still there.
class RunMark {
public:
    explicit RunMark(LabelWindow& w);
    ~RunMark();
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
private:
    QPointer<LabelWindow> m_window;
    pf::PaintPacing m_pacing;
};

} // namespace labels
