#pragma once
// Layout units to device coordinates. Screen: x px = u * 7 / 32, y px = u / 4
// (96 dpi); paper and printers: u / 438.857 inch across, u / 384 inch down.
#include <QPointF>
#include <QRectF>

namespace pf::report {

struct DeviceMap {
    double sx = 7.0 / 32.0;   // device units per layout unit, across
    double sy = 0.25;         // and down
    QPointF offset;           // device position of layout point (0, 0)
    double dpiY = 96.0;       // for font sizes

    static DeviceMap screen() { return {}; }
    static DeviceMap forDpi(double dpiX, double dpiY)
    {
        return {dpiX / (3072.0 / 7.0), dpiY / 384.0, {}, dpiY};
    }

    QPointF map(double ux, double uy) const { return {offset.x() + ux * sx, offset.y() + uy * sy}; }
    QRectF mapRect(double ux, double uy, double uw, double uh) const
    {
        return {map(ux, uy), QPointF(offset.x() + (ux + uw) * sx, offset.y() + (uy + uh) * sy)};
    }
    double toUnitsX(double dx) const { return (dx - offset.x()) / sx; }
    double toUnitsY(double dy) const { return (dy - offset.y()) / sy; }
};

} // namespace pf::report
