/*
 * Checks EAN-13 values and paints them as vector bars and digits. A caller passes raw text through
 * ean13Digits() first and hands the result to drawEan13(), which treats an empty string as a
 * refusal. The zint library lays out the symbol in its own units, and the drawing code scales that
 * layout to the box. The failure returns come before the first painter call, so a refused value
 * leaves the painter untouched.
 */
#include "platform/report/render/barcode.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <memory>

#include <zint.h>

namespace pf::report {

namespace {

// Weights alternate 1 and 3 from the left: 123456789012 sums to 92, giving 8. The outer % 10 turns
// a result of 10 into 0. Only the first 12 characters are read, so a 13-digit value can be passed
// as it is.
int checkDigit(const QString& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const int d = twelve.at(i).digitValue();
        sum += (i % 2 == 0) ? d : 3 * d;
    }
    return (10 - sum % 10) % 10;
}

} // namespace

QString ean13Digits(const QString& value)
{
    const QString v = value.trimmed();
    if (v.size() != 12 && v.size() != 13) return {};
    // The plain ASCII range is tested because digits of other scripts would not survive the later
    // toLatin1().
    for (QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    if (v.size() == 13 && checkDigit(v) != v.at(12).digitValue()) return {};
    return v;
}

bool drawEan13(QPainter& painter, const QRectF& box, const QString& digits, const QColor& ink,
               const QString& textFamily)
{
    if (digits.isEmpty() || box.width() <= 0 || box.height() <= 0) return false;
    // The deleter frees the symbol on every return path. The vector read below belongs to the
    // symbol, so it must not be used after the symbol is gone.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) return false;
    symbol->symbology = BARCODE_EANX;
    symbol->show_hrt = 1;
    // The box holds the quiet zones too (11 modules left, 7 right), so no
    // neighbouring object can stand in them and the module width is the
    // box's width / kEan13WidthModules.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // Encode the first 12 digits: the encoder adds the check digit, which
    // ean13Digits() has already verified for 13-digit values.
    const QByteArray data = digits.left(12).toLatin1();
    // Codes below ZINT_ERROR are warnings, and drawing goes on after them.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        int(data.size())) >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return false;
    const zint_vector* vector = symbol->vector;
    if (vector->width <= 0 || vector->height <= 0) return false;

    // The two axes scale independently, so the symbol fills the box even when its proportions
    // differ.
    const double sx = box.width() / vector->width;
    const double sy = box.height() / vector->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) continue; // only foreground (or black) bars
        painter.drawRect(QRectF(box.left() + r->x * sx, box.top() + r->y * sy, r->width * sx,
                                r->height * sy));
    }
    painter.setPen(ink);
    for (const zint_vector_string* s = vector->strings; s; s = s->next) {
        QFont font(textFamily);
        // The smaller scale keeps the digits in proportion in a flat or narrow box; Qt needs a
        // pixel size above zero.
        font.setPixelSize(std::max(1, int(s->fsize * std::min(sx, sy))));
        painter.setFont(font);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        const double w = QFontMetricsF(font).horizontalAdvance(text);
        double x = box.left() + s->x * sx;
        if (s->halign == 0) x -= w / 2;
        else if (s->halign == 2) x -= w;
        painter.drawText(QPointF(x, box.top() + s->y * sy), text);
    }
    painter.restore();
    return true;
}

} // namespace pf::report
