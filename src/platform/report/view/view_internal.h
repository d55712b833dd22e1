#pragma once
// Shared by the view widget's source files: the screen's unit mapping, a few
// sizes in pixels, and running one of the report view's events.
#include "platform/report/render/device_map.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"

#include <cmath>

namespace pf::report::view_detail {

constexpr int kPageGap = 12;          // pixels around preview pages
constexpr int kCornerGrip = 6;        // pixels: the resize handle at an object's corner
constexpr double kLineTolerance = 18; // units: how near a line a click must be

inline const DeviceMap kScreen = DeviceMap::screen();

inline int pxX(qint64 u) { return int(std::ceil(u * kScreen.sx)); }
inline int pxY(qint64 u) { return int(std::ceil(u * kScreen.sy)); }

// Run one of the view's events as the runtime runs handlers; its result, or the
// default result when it raised an error.
template <class F>
long runEvent(const F& handler)
{
    long result = message().returnValue;
    dispatch([&] { result = handler(); });
    return result;
}

} // namespace pf::report::view_detail
