/*
 * Converts between colour numbers and Qt colours. rgb() packs three channels into one number with
 * red in the lowest byte, and colourFromNumber() unpacks it again. Numbers from 2^24 up are looked
 * up in the palette instead, apart from one that means transparent.
 */
#include "platform/core/colour.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

namespace pf {

namespace {
// The first number past the packed range: white is 255 + 65280 + 16711680 = 16777215.
constexpr qint64 kRgbLimit = 16777216; // 2^24

QPalette currentPalette()
{
    // The cast gives null when there is no application or only a non-GUI one; a default palette
    // then stands in.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                       : QPalette();
}
} // namespace

qint64 rgb(int r, int g, int b)
{
    // Without the clamp a channel would spill into the next: red 256 would read back as green 1.
    auto clamp = [](int c) { return qBound(0, c, 255); };
    return clamp(r) + 256 * clamp(g) + 65536 * static_cast<qint64>(clamp(b));
}

bool isSystemColour(qint64 number) { return number >= kRgbLimit; }

QColor colourFromNumber(qint64 number)
{
    // Yellow, 65535, splits into 255, 255 and 0.
    if (number >= 0 && number < kRgbLimit)
        return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
    // Fetched on each call, so a changed palette counts from the next call on.
    const QPalette pal = currentPalette();
    switch (number) {
    case 33554432: return pal.color(QPalette::WindowText);   // window text
    case 67108864: return pal.color(QPalette::Button);       // button face
    case 134217728: return pal.color(QPalette::Window);      // scroll bar
    case 134217730: return pal.color(QPalette::Highlight);   // active title bar
    case 134217732: return pal.color(QPalette::Window);      // menu bar
    case 134217733: return pal.color(QPalette::Base);        // window background
    case 134217736: return pal.color(QPalette::Text);        // window text
    case 134217741: return pal.color(QPalette::Highlight);   // highlight
    case 134217742: return pal.color(QPalette::HighlightedText);
    case 134217743: return pal.color(QPalette::Button);      // button face
    case 134217744: return pal.color(QPalette::Dark);        // button shadow
    case 134217745: return pal.color(QPalette::PlaceholderText); // grey text
    case 134217746: return pal.color(QPalette::ButtonText);
    case 134217750: return pal.color(QPalette::Light);       // 3-D light
    case 134217751: return pal.color(QPalette::ToolTipText); // info text
    case 134217752: return pal.color(QPalette::ToolTipBase); // info background
    case 134217857: return pal.color(QPalette::Link);        // hot-tracked item
    case 268435456: return pal.color(QPalette::Base);        // application workspace
    case 536870912: return QColor(Qt::transparent);
    default: break;
    }
    if (number >= 134217728 && number < 134217728 + 64)
        return pal.color(QPalette::Window);
    // Negative and unlisted numbers end here too, so the caller gets a window colour rather than
    // an error.
    return pal.color(QPalette::Window);
}

} // namespace pf
