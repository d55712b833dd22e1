#pragma once
// While a run goes on (a batch print, a next-label run) the windows it changes
// would repaint after every step, though nobody can follow more than a few
// pictures a second. A PaintPacing scope lets each top-level window paint at
// most once every kInterval while any scope lives: a repaint asked for sooner
// is folded into one drawn when the interval is over. When the last scope
// ends, every window still waiting paints at once. Exposes and the user's
// input are never held back.
#include <chrono>

namespace pf {

class PaintPacing {
public:
    static constexpr std::chrono::milliseconds kInterval{125};

    PaintPacing();
    ~PaintPacing();
    PaintPacing(const PaintPacing&) = delete;
    PaintPacing& operator=(const PaintPacing&) = delete;

    static bool active();
};

} // namespace pf
