#include "platform/report/render/text_fit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace pf::report {

namespace {

struct Lines {
    QStringList lines;
    bool fits = true;   // every character placed within the width and line count
};

// Break one paragraph at word boundaries (anywhere inside a word too long for
// a line, and between Chinese characters) into lines no wider than `width`.
QStringList wrapParagraph(const QString& paragraph, const QFont& font, double width,
                          const QPaintDevice* device)
{
    if (paragraph.isEmpty()) return {QString()};
    QTextLayout layout(paragraph, font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

bool fitsWidth(const QString& line, const QFontMetricsF& metrics, double width)
{
    // A trailing blank left at a break takes no room on paper.
    QString shown = line;
    while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
    return metrics.horizontalAdvance(shown) <= width + 0.01;
}

Lines layOut(const QString& text, const QFont& font, const QSizeF& box, const QPaintDevice* device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    const int maxLines = std::max(1, int(std::floor(box.height() / metrics.lineSpacing() + 0.05)));
    Lines out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        const QString p = QString(paragraph).remove(QLatin1Char('\r'));
        const QStringList wrapped = fitsWidth(p, metrics, box.width())
                                  ? QStringList{p}
                                  : wrapParagraph(p, font, box.width(), device);
        out.lines << wrapped;
    }
    for (const QString& line : std::as_const(out.lines))
        if (!fitsWidth(line, metrics, box.width())) out.fits = false;
    if (out.lines.size() > maxLines) out.fits = false;
    return out;
}

// The lines the box holds, the last one ending in "…" where text is left out.
QStringList elide(const QString& text, const QFont& font, const QSizeF& box, const QPaintDevice* device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    const int maxLines = std::max(1, int(std::floor(box.height() / metrics.lineSpacing() + 0.05)));
    const QStringList all = layOut(text, font, box, device).lines;
    const int kept = std::min<int>(maxLines, all.size()) - 1;
    QStringList lines = all.mid(0, kept);
    QString rest = all.mid(kept).join(QString());
    // Lines left out are shown by the ellipsis even where the rest would fit.
    if (all.size() > maxLines) rest += QChar(0x2026);
    lines << rest;
    for (QString& line : lines)
        if (!fitsWidth(line, metrics, box.width()))
            line = metrics.elidedText(line, Qt::ElideRight, box.width());
    return lines;
}

} // namespace

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box, bool shrinkToFit,
                   const QPaintDevice* device)
{
    FittedText fitted;
    fitted.font = font;
    Lines lines = layOut(text, font, box, device);
    if (!lines.fits && shrinkToFit) {
        // The largest size, down to the smallest allowed, whose text fits the
        // box (wrapped over the lines that size allows, and low enough).
        const auto fitsAt = [&](int pixels, Lines* out) {
            QFont smaller = font;
            smaller.setPixelSize(pixels);
            *out = layOut(text, smaller, box, device);
            const QFontMetricsF metrics(smaller, const_cast<QPaintDevice*>(device));
            return out->fits && metrics.height() * out->lines.size() <= box.height() + 0.01;
        };
        const int full = std::max(1, font.pixelSize());
        int lo = std::max(1, int(std::ceil(full * kSmallestShrink)));
        int hi = full - 1;
        Lines best;
        if (!fitsAt(lo, &best)) {
            hi = lo - 1; // even the smallest size is too large: shown at it, cut short
        }
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            Lines trial;
            if (fitsAt(mid, &trial)) {
                lo = mid;
                best = trial;
            } else {
                hi = mid - 1;
            }
        }
        fitted.font.setPixelSize(std::max(1, std::min(lo, full)));
        lines = best;
    }
    const QFontMetricsF metrics(fitted.font, const_cast<QPaintDevice*>(device));
    fitted.lineHeight = metrics.lineSpacing();
    fitted.lines = lines.fits ? lines.lines : elide(text, fitted.font, box, device);
    return fitted;
}

} // namespace pf::report
