#pragma once
// Window and layout units. Geometry is stored in these units as given and only
// converted at the moment it is drawn, so a width read back is the width set.
#include <QtGlobal>

namespace pf::units {

// On screen at 96 dpi: x px = u * 7 / 32, y px = u / 4.
int toPixelsX(int u);
int toPixelsY(int u);
int fromPixelsX(int px);
int fromPixelsY(int px);
// On paper: inches.
double toInchesX(int u); // u / 438.857
double toInchesY(int u); // u / 384

} // namespace pf::units
