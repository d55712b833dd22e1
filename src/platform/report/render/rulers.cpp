/*
 * Paints a strip of kRulerSize pixels along the top and left of the viewport, with ticks for the
 * millimetres of the paper. paintRulers fills both strips, then calls ticks once per axis, clipped
 * to that strip without the shared corner, and draws the border lines last.
 */
#include "platform/report/render/rulers.h"

#include <QPainter>
#include <cmath>

namespace pf::report {

namespace {

void ticks(QPainter& painter, bool horizontal, double origin, double pxPerCm, int from, int to)
{
    // Rounded outwards so that ticks at either end are not missed. With origin 100, from 20 and 40
    // pixels per centimetre, firstMm is -80 / 4 = -20.
    const int firstMm = int(std::floor((from - origin) / (pxPerCm / 10)));
    const int lastMm = int(std::ceil((to - origin) / (pxPerCm / 10)));
    for (int mm = std::max(firstMm, -10000); mm <= std::min(lastMm, 100000); ++mm) {
        const double at = origin + mm * pxPerCm / 10;
        const int length = mm % 10 == 0 ? kRulerSize / 2 : (mm % 5 == 0 ? kRulerSize / 3 : kRulerSize / 5);
        if (horizontal) painter.drawLine(QPointF(at, kRulerSize - length), QPointF(at, kRulerSize));
        else painter.drawLine(QPointF(kRulerSize - length, at), QPointF(kRulerSize, at));
        // Ticks carry on before the paper's corner, but only whole centimetres from 0 upwards get
        // a number.
        if (mm % 10 == 0 && mm >= 0) {
            const QString label = QString::number(mm / 10);
            if (horizontal) painter.drawText(QPointF(at + 2, kRulerSize / 2.0), label);
            else painter.drawText(QPointF(2, at + 10), label);
        }
    }
}

} // namespace

void paintRulers(QPainter& painter, const QRect& viewport, QPointF paperOrigin, double pxPerInchX,
                 double pxPerInchY)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const QColor face(240, 240, 240);
    painter.fillRect(QRect(0, 0, viewport.width(), kRulerSize), face);
    painter.fillRect(QRect(0, 0, kRulerSize, viewport.height()), face);
    painter.setPen(QColor(90, 90, 90));
    painter.save();
    painter.setClipRect(QRect(kRulerSize, 0, viewport.width() - kRulerSize, kRulerSize));
    ticks(painter, true, paperOrigin.x(), pxPerInchX / 2.54, kRulerSize, viewport.width());
    painter.restore();
    painter.setClipRect(QRect(0, kRulerSize, kRulerSize, viewport.height() - kRulerSize));
    ticks(painter, false, paperOrigin.y(), pxPerInchY / 2.54, kRulerSize, viewport.height());
    // The clip still covers the left strip only and would cut off the line along the top.
    painter.setClipping(false);
    painter.drawLine(0, kRulerSize - 1, viewport.width(), kRulerSize - 1);
    painter.drawLine(kRulerSize - 1, 0, kRulerSize - 1, viewport.height());
    painter.restore();
}

} // namespace pf::report
