#pragma once
// A window's run: a batch, a next-label step or a single print. While it
// lasts, the window's own print, next-label and batch commands ignore further
// clicks (a click on print during a next-label step is kept for its end), and
// the windows repaint only a few times a second.
#include "platform/runtime/paint_pacing.h"

#include <QPointer>

class LabelWindow;

namespace labels {

enum class RunKind { Print, Batch, NextLabel };

// Marks a window's run for as long as it lives; the marks are cleared only if
// the window is still there.
class RunMark {
public:
    RunMark(LabelWindow& w, RunKind kind);
    ~RunMark();
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
private:
    QPointer<LabelWindow> m_window;
    pf::PaintPacing m_pacing;
};

} // namespace labels
