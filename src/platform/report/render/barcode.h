#pragma once
// EAN-13 symbols for the two barcode faces: the bars are drawn here from the
// encoder's modules, so they stay sharp at any printer resolution.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace pf::report {

// Modules across an EAN-13 symbol with its quiet zones: 11 + 95 + 7. A layout
// box of the barcode face holds all of them; at the nominal 0.33 mm a module
// the box is 37.29 mm wide, and scanners expect at least 0.8 of that.
constexpr int kEan13WidthModules = 113;
constexpr double kEan13NominalModuleMm = 0.33;

// The 12 or 13 digits of `value` when it can be drawn as EAN-13 (blanks around
// allowed; 13 digits must carry the right check digit), else an empty text.
QString ean13Digits(const QString& value);

// Draw `digits` as an EAN-13 symbol with its digits under the bars, filling
// `box` (device coordinates). False when the value cannot be encoded; nothing
// is drawn then.
bool drawEan13(QPainter& painter, const QRectF& box, const QString& digits, const QColor& ink,
               const QString& textFamily);

} // namespace pf::report
