#include "platform/report/data/display_format.h"
#include "platform/core/values.h"
#include "platform/report/layout/layout.h"

#include <QLocale>
#include <cmath>

namespace pf::report {

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// A number mask: literal prefix, digits part ("#,##0.00"), literal suffix.
QString formatNumber(double value, const QString& mask)
{
    // "positive;negative": the second section serves negative values.
    const bool twoSections = mask.contains(u';');
    const QString section = twoSections ? mask.section(u';', value < 0 ? 1 : 0, value < 0 ? 1 : 0) : mask;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return numberToText(value).value_or(QString());
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString digits = section.mid(first, last - first + 1);
    const qsizetype point = digits.indexOf(u'.');
    int decimals = 0, minDecimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < digits.size(); ++i) {
            if (isPlaceholder(digits[i])) ++decimals;
            if (digits[i] == u'0') ++minDecimals;
        }
    }
    const QString intMask = point >= 0 ? digits.left(point) : digits;
    const bool grouping = intMask.contains(u',');
    const bool leadingZero = intMask.contains(u'0');

    const bool negative = value < 0 && !mask.contains(u';');
    QString text = QString::number(std::fabs(value), 'f', decimals);
    // Drop optional ('#') decimals that are zero.
    if (decimals > minDecimals) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') - 1 > minDecimals) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole == u"0" && !leadingZero) whole.clear();
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    QString out = whole;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    if (out.isEmpty()) out = QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

} // namespace

QString formatCell(const Cell& cell, const QString& format)
{
    switch (cell.kind) {
    case Cell::Kind::Null: return {};
    case Cell::Kind::Text: return cell.text;
    case Cell::Kind::Integer:
    case Cell::Kind::Real: {
        const QString f = format.trimmed();
        if (f.isEmpty() || f.compare(u"[general]", Qt::CaseInsensitive) == 0)
            return numberToText(cell.number()).value_or(QString());
        return formatNumber(cell.number(), f);
    }
    }
    return {};
}

QString displayValue(const Layout* layout, int column, const Cell& cell)
{
    if (cell.isNull()) return {};
    const LayoutObject* object = layout ? layout->columnObjectFor(column) : nullptr;
    if (!object) return formatCell(cell, QString());
    if (object->codeTable.empty()) return formatCell(cell, object->format);
    const QString data = cell.isNumber() ? numberToText(cell.number()).value_or(QString()) : cell.text;
    for (const auto& entry : object->codeTable) {
        if (entry.data == data) return entry.display;
        bool isNumber = false;
        const double x = entry.data.toDouble(&isNumber);
        if (isNumber && cell.isNumber() && x == cell.number()) return entry.display;
    }
    return formatCell(cell, object->format);
}

} // namespace pf::report
