#include "platform/runtime/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pf {

namespace {
QPixmap drawTag(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A tag pointing up-left, with its string hole.
    QPainterPath tag;
    tag.moveTo(0.08 * s, 0.40 * s);
    tag.lineTo(0.40 * s, 0.08 * s);
    tag.lineTo(0.92 * s, 0.08 * s);
    tag.lineTo(0.92 * s, 0.60 * s);
    tag.lineTo(0.60 * s, 0.92 * s);
    tag.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(0.72 * s, 0.28 * s), 0.08 * s, 0.08 * s);
    p.setPen(QPen(QColor(120, 10, 20), qMax(1.0, s / 32)));
    p.setBrush(QColor(200, 16, 46));
    p.drawPath(tag.subtracted(hole));
    // The price mark.
    QFont f;
    f.setBold(true);
    f.setPixelSize(qMax(6, size * 9 / 20));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0.18 * s, 0.30 * s, 0.60 * s, 0.55 * s), Qt::AlignCenter, QStringLiteral("¥"));
    return pm;
}
} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawTag(size));
    return icon;
}

} // namespace pf
