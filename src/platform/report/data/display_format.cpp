/*
 * Turns cell values into the text a report shows. A format string is read once into masks, and
 * each value is then formatted from those masks without looking at the string again. A column's
 * display tries its code table first and falls back to the format; a text cell passes through a
 * format unchanged. The free functions at the end build the same objects for a single value, so
 * repeated use over many rows is better served by keeping the object.
 */
#include "platform/report/data/display_format.h"
#include "platform/core/values.h"

#include <cmath>

namespace pf::report {

namespace {
bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }
} // namespace

DisplayFormat::DisplayFormat(const QString& format)
{
    const QString mask = format.trimmed();
    m_general = mask.isEmpty() || mask.compare(u"[general]", Qt::CaseInsensitive) == 0;
    if (m_general)
        return;
    // "0.00;(0.00)" shows -1.5 as "(1.50)": the negative section supplies the brackets and no
    // minus is added. Sections after the second are ignored.
    m_twoSections = mask.contains(u';');
    m_positive = readMask(m_twoSections ? mask.section(u';', 0, 0) : mask);
    if (m_twoSections)
        m_negative = readMask(mask.section(u';', 1, 1));
}

// The digits part runs from the first placeholder to the last, and what lies outside it is
// literal. "$#,##0.00 net" gives prefix "$", suffix " net", two decimals, grouping and a leading
// zero.
DisplayFormat::Mask DisplayFormat::readMask(const QString& section)
{
    Mask m;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0)
        return m;
    m.hasDigits = true;
    m.prefix = section.left(first);
    m.suffix = section.mid(last + 1);
    const QString digits = section.mid(first, last - first + 1);
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) {
        for (qsizetype i = point + 1; i < digits.size(); ++i) {
            // "0.0#" counts two decimals, of which one must stay.
            if (isPlaceholder(digits[i])) ++m.decimals;
            if (digits[i] == u'0') ++m.minDecimals;
        }
    }
    const QString intMask = point >= 0 ? digits.left(point) : digits;
    m.grouping = intMask.contains(u',');
    m.leadingZero = intMask.contains(u'0');
    return m;
}

QString DisplayFormat::formatNumber(double value) const
{
    // With two sections the second serves negative values, and brings its own sign.
    const Mask& m = m_twoSections && value < 0 ? m_negative : m_positive;
    if (!m.hasDigits) return numberToText(value).value_or(QString());
    const bool negative = value < 0 && !m_twoSections;
    // The sign is left out here and put before the prefix at the end, so "$0.00" shows -5 as
    // "-$5.00".
    QString text = QString::number(std::fabs(value), 'f', m.decimals);
    // Drop optional ('#') decimals that are zero.
    if (m.decimals > m.minDecimals) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') - 1 > m.minDecimals) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    const qsizetype dot = text.indexOf(u'.');
    // A mask without a '0' before the point hides a lone zero there: "#.00" shows 0.5 as ".50".
    const bool bareZero = !m.leadingZero && QStringView(text).left(dot < 0 ? text.size() : dot) == u"0";
    if (!bareZero && !negative && !m.grouping && m.prefix.isEmpty() && m.suffix.isEmpty())
        return text; // "0.00" and the like: the digits as they are
    QString whole = bareZero ? QString() : dot < 0 ? text : text.left(dot);
    // Inserting from the right keeps the remaining positions valid: 1234567 becomes "1234,567",
    // then "1,234,567".
    if (m.grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    QString out = whole;
    if (dot >= 0) out += QStringView(text).mid(dot);
    // The mask "#" would otherwise show zero as nothing.
    if (out.isEmpty()) out = QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QString()) + m.prefix + out + m.suffix;
}

QString DisplayFormat::text(const Cell& cell) const
{
    switch (cell.kind) {
    case Cell::Kind::Null: return {};
    case Cell::Kind::Text: return cell.text;
    case Cell::Kind::Integer:
        // Whole numbers as they are, also beyond a double's exact ones (ids).
        return m_general ? QString::number(cell.integer) : formatNumber(cell.number());
    case Cell::Kind::Real:
        return m_general ? numberToText(cell.real).value_or(QString()) : formatNumber(cell.real);
    }
    return {};
}

ColumnDisplay::ColumnDisplay(const Layout* layout, int column)
{
    if (const LayoutObject* object = layout ? layout->columnObjectFor(column) : nullptr) {
        m_codes = object->codeTable;
        m_format = DisplayFormat(object->format);
    }
}

QString ColumnDisplay::text(Cell cell) const
{
    if (cell.isNull()) return {};
    if (!m_codes.isEmpty()) {
        const QString data = cell.isNumber() ? numberToText(cell.number()).value_or(QString()) : cell.text;
        // The first entry that matches either way wins. Comparing as numbers as well lets an entry
        // "1.0" match the value 1.
        for (const CodeEntry& entry : m_codes) {
            if (entry.data == data) return entry.display;
            bool isNumber = false;
            const double x = entry.data.toDouble(&isNumber);
            if (isNumber && cell.isNumber() && x == cell.number()) return entry.display;
        }
    }
    return cell.kind == Cell::Kind::Text ? std::move(cell.text) : m_format.text(cell);
}

QString formatCell(const Cell& cell, const QString& format) { return DisplayFormat(format).text(cell); }

QString displayValue(const Layout* layout, int column, const Cell& cell)
{
    if (cell.isNull()) return {}; // without looking for the column's object
    return ColumnDisplay(layout, column).text(cell);
}

} // namespace pf::report
