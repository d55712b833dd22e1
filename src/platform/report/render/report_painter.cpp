/*
 * Draws placed bands through a QPainter, turning layout units into device positions with the
 * DeviceMap in PaintOptions. Control runs from paint to paintBand for each band, then to
 * paintObject for each visible object of that band, and for text on through objectText to
 * paintTextBox. Object coordinates are relative to their band, so the band's position is added
 * before mapping. Painter state changed on the way is wrapped in save and restore, so one object's
 * pen, clip or rotation does not reach the next.
 */
#include "platform/report/render/report_painter.h"

#include "platform/core/colour.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/render/barcode.h"
#include "platform/report/render/fonts.h"
#include "platform/report/render/text_fit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <climits>

namespace pf::report {

namespace {

Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::BDiagPattern;
    case 2: return Qt::VerPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::DiagCrossPattern;
    case 6: return Qt::SolidPattern;
    default: return Qt::NoBrush;
    }
}

Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// A pen of `width` layout units, never thinner than one device pixel on screen.
QPen layoutPen(qint64 colour, int width, int style, const PaintOptions& options)
{
    QPen pen(colourFromNumber(colour));
    // A negative width counts as 0. On screen, 5 units at a scale of 0.1 come to 0.5 and are
    // raised to 1 pixel; on paper at 600 dpi the least width is 600 / 300 = 2 device dots.
    const double w = std::max(0, width) * options.map.sx;
    pen.setWidthF(options.screen ? std::max(1.0, w) : std::max(w, options.map.dpiY / 300.0));
    pen.setStyle(penStyle(style));
    // Flat caps end a line exactly at its end points; Qt's default square cap would add half the
    // pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

int alignFlags(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

} // namespace

// Backslashes become slashes before the path is tested, since Linux treats a backslash as an
// ordinary character. With the folder /srv/forms, img\logo.png becomes /srv/forms/img/logo.png. An
// absolute name is kept, and a blank one gives an empty path, for which pictureFor returns a null
// image.
QString picturePath(const QString& layoutDir, const QString& filename)
{
    QString name = filename.trimmed();
    if (name.isEmpty()) return {};
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(name).isAbsolute() ? name : QDir(layoutDir).filePath(name);
}

// Each call checks the cached entry against the file's modification time. An image that failed to
// load is stored too, so it is not decoded again until the file changes. The static hash has no
// lock: calls must stay on one thread.
QImage pictureFor(const QString& path)
{
    struct Entry { QDateTime modified; QImage image; };
    static QHash<QString, Entry> cache;
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    auto it = cache.find(path);
    if (it != cache.end() && it->modified == info.lastModified()) return it->image;
    Entry entry{info.lastModified(), QImage(path)};
    // Emptied as a whole when a new load finds more than 64 entries, so it holds 65 at most.
    // QImage shares its data by reference count, so images already returned stay valid.
    if (cache.size() > 64) cache.clear();
    cache.insert(path, entry);
    return entry.image;
}

// Nothing passed in is owned: layout, store and cache must outlive the painter. A null store is
// allowed: columns then read as empty and no row is marked as selected or current.
ReportPainter::ReportPainter(const Layout& layout, const DataStore* store, ComputeCache& cache)
    : m_layout(layout), m_store(store), m_cache(cache)
{
}

void ReportPainter::paint(QPainter& painter, const std::vector<PlacedBand>& bands,
                          const PaintOptions& options, const QRectF& detailClip) const
{
    for (const PlacedBand& band : bands) {
        const bool clipped = !detailClip.isEmpty()
                          && (band.band == Band::Detail || band.band == Band::Summary);
        painter.save();
        if (clipped) painter.setClipRect(detailClip, Qt::IntersectClip);
        paintBand(painter, band, options);
        painter.restore();
    }
}

// Layers go from back to front: the selection fill, the objects in layout order, the grid lines,
// then the dotted frame of the current row. Filling the selection later would cover the objects.
void ReportPainter::paintBand(QPainter& painter, const PlacedBand& band, const PaintOptions& options) const
{
    const QRectF cell = options.map.mapRect(band.x, band.y, band.width, band.height);
    const bool detail = band.band == Band::Detail && band.row > 0;
    if (options.screen && detail && m_store && m_store->isSelected(band.row))
        painter.fillRect(cell, colourFromNumber(m_layout.selectedColor));

    for (const LayoutObject& object : m_layout.objects)
        if (object.band == band.band && object.visible) paintObject(painter, object, band, options);

    if (m_layout.style == PresentationStyle::Grid
        && (band.band == Band::Detail || band.band == Band::Header))
        paintGridLines(painter, band, options);

    // The current row is marked where there is a choice of rows.
    if (options.screen && detail && band.row == options.currentRow && m_store && m_store->rowCount() > 1) {
        painter.save();
        QPen pen(QColor(0, 0, 0));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0.5, 0.5, -1.5, -1.5));
        painter.restore();
    }
}

// Each box object gives one vertical line, at its right edge, and only the leftmost edge is added
// at the end, so adjoining columns share a line. Objects at 10 and 110 with widths 100 and 50 give
// lines at 110, 160 and 10.
void ReportPainter::paintGridLines(QPainter& painter, const PlacedBand& band, const PaintOptions& options) const
{
    painter.save();
    QPen pen(QColor(160, 160, 160));
    pen.setWidthF(options.screen ? 1.0 : options.map.dpiY / 150.0);
    painter.setPen(pen);
    int left = INT_MAX, right = 0;
    const double top = options.map.map(0, band.y).y();
    const double bottom = options.map.map(0, band.y + band.height).y();
    for (const LayoutObject& o : m_layout.objects) {
        if (o.band != band.band || !o.visible || o.isLine() || o.width <= 0) continue;
        const double x = options.map.map(band.x + o.x + o.width, 0).x();
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        left = std::min<int>(left, o.x);
        right = std::max(right, o.x + o.width);
    }
    // right is still 0 when no object qualified; left is then INT_MAX, and adding band.x to it
    // could overflow.
    if (right == 0) {
        painter.restore();
        return;
    }
    // The outer edge on the left, the line under each row and above the header.
    const double x0 = options.map.map(band.x + left, 0).x();
    const double x1 = options.map.map(band.x + right, 0).x();
    painter.drawLine(QPointF(x0, top), QPointF(x0, bottom));
    painter.drawLine(QPointF(x0, bottom - 0.5), QPointF(x1, bottom - 0.5));
    if (band.band == Band::Header) painter.drawLine(QPointF(x0, top), QPointF(x1, top));
    painter.restore();
}

// Rows count from 1, so a column in a band without a row reads as empty, as does an unknown column
// or an item without display text. A compute is given the row unchanged, even 0.
QString ReportPainter::objectText(const LayoutObject& object, long row, const PageInfo& page) const
{
    switch (object.kind) {
    case ObjectKind::Text:
        return object.text;
    case ObjectKind::Column: {
        if (!m_store || row <= 0) return {};
        const int column = m_store->columnIndex(object.column);
        return column < 0 ? QString() : m_store->displayText(row, column).value_or(QString());
    }
    case ObjectKind::Compute:
        return computeText(object, m_layout, m_store, row, page, m_cache);
    default:
        return {};
    }
}

void ReportPainter::paintObject(QPainter& painter, const LayoutObject& o, const PlacedBand& band,
                                const PaintOptions& options) const
{
    const DeviceMap& map = options.map;
    // Lines come before the size check because they are placed by their end points and need no
    // width or height.
    if (o.isLine()) {
        if (o.penStyle == 5) return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, !options.screen);
        painter.setPen(layoutPen(o.penColor, o.penWidth, o.penStyle, options));
        painter.drawLine(map.map(band.x + o.x1, band.y + o.y1), map.map(band.x + o.x2, band.y + o.y2));
        painter.restore();
        return;
    }
    if (o.width <= 0 || o.height <= 0) return; // negative sizes are kept but draw nothing
    const QRectF box = map.mapRect(band.x + o.x, band.y + o.y, o.width, o.height);

    switch (o.kind) {
    case ObjectKind::Rectangle: {
        painter.save();
        painter.setPen(layoutPen(o.penColor, o.penWidth, o.penStyle, options));
        QBrush brush(colourFromNumber(o.brushColor), hatchStyle(o.brushHatch));
        painter.setBrush(brush);
        painter.drawRect(box);
        painter.restore();
        return;
    }
    case ObjectKind::Picture: {
        const QImage image = pictureFor(picturePath(options.layoutDir, o.filename));
        if (!image.isNull()) painter.drawImage(box, image);
        return;
    }
    default:
        // Text on a selected row reads in the highlight's text colour.
        const bool selected = options.screen && band.row > 0 && m_store && m_store->isSelected(band.row);
        paintTextBox(painter, o, box, objectText(o, band.row, options.page), options, selected);
    }
}

void ReportPainter::paintTextBox(QPainter& painter, const LayoutObject& o, const QRectF& box,
                                 const QString& text, const PaintOptions& options, bool selected) const
{
    painter.save();
    if (o.font.escapement != 0) {
        // Turned about the middle of the object's box (1800: upside down).
        painter.translate(box.center());
        // escapement counts tenths of a degree counterclockwise, while QPainter turns clockwise
        // for positive angles, hence the minus: 900 gives -90, and the text reads upwards.
        painter.rotate(-o.font.escapement / 10.0);
        painter.translate(-box.center());
    }
    if (o.backgroundMode == 0) painter.fillRect(box, colourFromNumber(o.backgroundColor));
    const QColor ink = selected ? QPalette().color(QPalette::HighlightedText) : colourFromNumber(o.color);
    const QString digits = isBarcodeFace(o.font.face) ? ean13Digits(text) : QString();
    // With no digits, or when drawEan13 returns false, a barcode face falls through to the text
    // below and is set in Arial.
    if (!digits.isEmpty()
        && drawEan13(painter, box, digits, ink, substituteFamily(QStringLiteral("Arial")))) {
        painter.restore();
        return;
    }
    if (!text.isEmpty()) {
        const QString face = isBarcodeFace(o.font.face) ? QStringLiteral("Arial") : o.font.face;
        const QFont font = layoutFont(face, o.font.height, o.font.weight, o.font.italic,
                                      o.font.underline, options.map.dpiY);
        // Measured on the painter's own device, as metrics can differ between screen and printer,
        // and breaks chosen for one could overflow the box on the other.
        const FittedText fitted = fitText(text, font, box.size(), o.shrinkToFit, painter.device());
        painter.setFont(fitted.font);
        painter.setPen(ink);
        painter.setClipRect(box, Qt::IntersectClip);
        // One line is centred in its box; typed line breaks start at the top,
        // lines wrapped for width stand centred as a block.
        const double block = fitted.lineHeight * fitted.lines.size();
        const bool fromTop = text.contains(QLatin1Char('\n'));
        // For a box 100 high and two wrapped lines of 20, block is 40 and the first line starts 30
        // below the box's top. A single line instead gets the whole box as its rectangle, and
        // AlignVCenter centres it.
        double top = fromTop ? box.top() : box.top() + (box.height() - block) / 2;
        if (fitted.lines.size() == 1 && !fromTop) top = box.top();
        const double lineBox = fitted.lines.size() == 1 && !fromTop ? box.height() : fitted.lineHeight;
        const int flags = alignFlags(o.alignment) | Qt::AlignVCenter | Qt::TextSingleLine;
        for (const QString& line : fitted.lines) {
            painter.drawText(QRectF(box.left(), top, box.width(), lineBox), flags, line);
            top += fitted.lineHeight;
        }
    }
    painter.restore();
}

} // namespace pf::report
