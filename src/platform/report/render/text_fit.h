#pragma once
// How the text of an object is set into its box. Text that is too wide wraps
// over the lines the box holds; with shrink-to-fit it is first set smaller (to
// half its size at most); whatever still does not fit ends in "…" after a
// whole character. A glyph is never cut at the box's edge.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace pf::report {

struct FittedText {
    QFont font;
    QStringList lines;
    double lineHeight = 0;  // device units between line tops
};

// The smallest share of its size that shrink-to-fit sets a text at.
constexpr double kSmallestShrink = 0.5;

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box, bool shrinkToFit,
                   const QPaintDevice* device);

} // namespace pf::report
