/*
 * Converts between numbers, text and QVariant; a null input stays null in the functions that take
 * nullable values. Typed text goes through typedInteger, which normalises its characters, and then
 * textToInteger, which does the parsing. variantToText hands floating values to numberToText, so
 * both print a number alike. The functions keep no state between calls.
 */
#include "platform/core/values.h"

#include <cmath>
#include <limits>

namespace pf {

namespace {
// Wraps rather than clamps: 65535 gives -1 and 70000 gives 4464.
qint16 low16(qint64 whole)
{
    // Keep the low 16 bits of the 32-bit whole number, read as signed.
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint32>(whole) & 0xFFFFu));
}
} // namespace

qint16 store16(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // Casting a double outside the 64-bit range is undefined in C++, so such values, infinities
    // included, give 0. The bound sits a little below 2^63.
    if (truncated >= 9.2e18 || truncated <= -9.2e18)
        return 0;
    return low16(static_cast<qint64>(truncated));
}

qint16 store16(qint64 value) { return low16(value); }

OptInt typedInteger(const QString& text)
{
    QString t;
    t.reserve(text.size());
    // Characters are swapped one for one and nothing is rejected here: "－８" reaches textToInteger
    // as "-8".
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)          // full-width digits
            t += QChar(char16_t(u'0' + (u - 0xFF10)));
        else if (u == 0xFF0B || u == 0xFF0D)     // full-width plus and minus
            t += QChar(char16_t(u == 0xFF0B ? u'+' : u'-'));
        else if (u == 0x3000)                    // full-width blank
            t += QLatin1Char(' ');
        else
            t += c;
    }
    return textToInteger(t);
}

OptInt textToInteger(const OptText& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        i = 1;
    }
    if (i >= t.size())
        return std::nullopt;
    // Accumulate as a negative number so that the minimum fits; clamp on overflow.
    qint64 acc = 0;
    bool overflow = false;
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (!overflow) {
            // Tests before multiplying, so acc itself never overflows. With acc at
            // -922337203685477580, digit 8 passes and lands exactly on the minimum; digit 9 raises
            // the limit to -922337203685477579 and sets overflow.
            if (acc < (minValue + digit) / 10)
                overflow = true;
            else
                acc = acc * 10 - digit;
        }
    }
    // Clamping waits until the whole text is read, so a letter after too many digits still gives
    // null.
    if (overflow)
        return negative ? minValue : std::numeric_limits<qint64>::max();
    if (negative)
        return acc;
    // The minimum has no positive counterpart, so negating it would overflow.
    if (acc == minValue)
        return std::numeric_limits<qint64>::max();
    return -acc;
}

OptText numberToText(const OptNumber& value)
{
    if (!value)
        return std::nullopt;
    const double v = *value;
    if (std::isnan(v))
        return QStringLiteral("0");
    if (std::trunc(v) == v && std::fabs(v) < 1e18)
        return QString::number(static_cast<qint64>(v));
    QString s = QString::number(v, 'g', 15);
    // 0.00001 first prints as "1e-05", then as "0.000010000000000", and the trimming below leaves
    // "0.00001".
    if (s.contains(u'e')) // very large or small: plain decimal notation
        s = QString::number(v, 'f', 15);
    // Zeros are cut only after a decimal point; without this test 'g' output such as "100" could
    // lose digits that count.
    if (s.contains(u'.') && !s.contains(u'e')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

OptText integerToText(const OptInt& value)
{
    if (!value)
        return std::nullopt;
    return QString::number(*value);
}

OptNumber variantToNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Unreadable text counts as 0, unlike in textToInteger, where it gives null.
        return ok ? d : 0.0;
    }
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : 0.0;
    }
    }
}

OptText variantToText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberToText(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return QString::number(v.toULongLong());
    default:
        return v.toString();
    }
}

OptInt truncateToInteger(const OptNumber& value)
{
    if (!value)
        return std::nullopt;
    const double whole = std::trunc(*value);
    // 2^63 is exactly representable; anything at or beyond it has no 64-bit form.
    if (!std::isfinite(whole) || whole >= 9223372036854775808.0 || whole < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

} // namespace pf
