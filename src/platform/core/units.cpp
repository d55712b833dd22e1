#include "platform/core/units.h"

#include <cmath>

namespace pf::units {

// Whole-number division that rounds toward zero, as the conversions are defined.
int toPixelsX(int u) { return static_cast<int>(static_cast<qint64>(u) * 7 / 32); }
int toPixelsY(int u) { return u / 4; }
int fromPixelsX(int px) { return static_cast<int>(std::lround(px * 32.0 / 7.0)); }
int fromPixelsY(int px) { return px * 4; }
double toInchesX(int u) { return u / 438.857; }
double toInchesY(int u) { return u / 384.0; }

} // namespace pf::units
