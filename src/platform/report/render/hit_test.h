#pragma once
// What lies under a point: the band instance, its row and the topmost visible
// object (lines by their distance to the segment).
#include "platform/report/render/flow.h"
#include <vector>

namespace pf::report {

struct LayoutObject;

struct Hit {
    const PlacedBand* band = nullptr;  // nullptr: outside every band
    int objectIndex = -1;              // index into Layout::objects, -1: the band's empty area
};

// (ux, uy) in the units of the placed bands; `tolerance` in units for lines.
Hit hitTest(const Layout& layout, const std::vector<PlacedBand>& bands, double ux, double uy,
            double tolerance);

// Distance from a point to the segment (x1, y1)-(x2, y2), in units.
double distanceToSegment(double px, double py, double x1, double y1, double x2, double y2);

} // namespace pf::report
