#pragma once
// While a run goes on (a batch print, a next-label run) the windows it changes
// would repaint after every step, though nobody can follow more than a few
// pictures a second. A PaintPacing scope lets each top-level window paint at
// most once every kInterval while any scope lives: a repaint asked for sooner
// is folded into one drawn when the interval is over. When the last scope
// ends, every window still waiting paints at once. Exposes and the user's
// input are never held back.
//
// A widget that changes many times a second of its own accord (the report
// view) paces its whole repaints with a PacedRepaint, at the same pace.
#include "platform/runtime/repaint_pace.h"

#include <QPointer>
#include <chrono>

class QRegion;
class QWidget;

namespace pf {

class PaintPacing {
public:
    static constexpr std::chrono::milliseconds kInterval = RepaintPace::kInterval;

    PaintPacing();
    ~PaintPacing();
    PaintPacing(const PaintPacing&) = delete;
    PaintPacing& operator=(const PaintPacing&) = delete;

    static bool active();
};

// Whole repaints of one widget at the program's pace: the first after a quiet
// spell at once, later ones at most once an interval. While a PaintPacing
// scope paces the windows, the window's pace is the one that counts and a
// repaint is asked for at once, so that no change waits two intervals.
class PacedRepaint {
public:
    explicit PacedRepaint(QWidget* target);
    // The whole target is to be drawn again.
    void request();
    // The target painted `region` (call from its paint event).
    void painted(const QRegion& region);

private:
    QPointer<QWidget> m_target;
    RepaintPace m_pace;
};

} // namespace pf
