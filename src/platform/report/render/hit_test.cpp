/*
 * Finds what a point touches in two steps: hitTest picks the placed band, then the object within
 * it. Both lists are searched from the end, the reverse of ReportPainter's drawing order, so what
 * was drawn last wins.
 */
#include "platform/report/render/hit_test.h"

#include <algorithm>
#include <cmath>

namespace pf::report {

double distanceToSegment(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    // A segment of zero length takes t = 0, so nothing is divided by zero. For (0, 0)-(10, 0) and
    // the point (13, 4), t is 1.3, clamped to 1, and the distance is 5.
    double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

Hit hitTest(const Layout& layout, const std::vector<PlacedBand>& bands, double ux, double uy,
            double tolerance)
{
    Hit hit;
    // Later bands are drawn over earlier ones (the fixed header and footer last).
    for (auto b = bands.rbegin(); b != bands.rend(); ++b) {
        if (ux >= b->x && ux < b->x + b->width && uy >= b->y && uy < b->y + b->height) {
            // The pointer goes into the caller's vector and is valid only while that vector stays
            // unchanged.
            hit.band = &*b;
            break;
        }
    }
    if (!hit.band) return hit;
    const double lx = ux - hit.band->x, ly = uy - hit.band->y;
    for (int i = int(layout.objects.size()) - 1; i >= 0; --i) {
        const LayoutObject& o = layout.objects[size_t(i)];
        if (o.band != hit.band->band || !o.visible) continue;
        bool inside;
        if (o.isLine())
            inside = distanceToSegment(lx, ly, o.x1, o.y1, o.x2, o.y2) <= tolerance + std::max(0, o.penWidth) / 2.0;
        else
            inside = o.width > 0 && o.height > 0 && lx >= o.x && lx < o.x + o.width && ly >= o.y
                  && ly < o.y + o.height;
        if (inside) {
            hit.objectIndex = i;
            break;
        }
    }
    return hit;
}

} // namespace pf::report
