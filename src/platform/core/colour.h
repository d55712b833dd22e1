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

// The system colour numbers the windows name most.
inline constexpr qint64 kWindowTextColour = 33554432;
inline constexpr qint64 kButtonFaceColour = 67108864;

} // namespace pf
