#pragma once
// Colour numbers: below 2^24 they are r + 256*g + 65536*b; the runtime's
// system colour numbers (33554432 window text, 67108864 button face,
// 134217750, 134217857, ...) map to palette roles.
#include <QColor>
#include <QtGlobal>

namespace pf {

qint64 rgb(int r, int g, int b);
QColor colourFromNumber(qint64 number);
bool isSystemColour(qint64 number);

} // namespace pf
