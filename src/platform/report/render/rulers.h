#pragma once
// The rulers of the print preview: centimetres along the top and the left
// edge, zero at the paper's corner.
#include <QRect>

class QPainter;

namespace pf::report {

constexpr int kRulerSize = 20; // device pixels

// `paperOrigin`: device position of the paper's corner; `pxPerInchX/Y`: scale.
void paintRulers(QPainter& painter, const QRect& viewport, QPointF paperOrigin, double pxPerInchX,
                 double pxPerInchY);

} // namespace pf::report
