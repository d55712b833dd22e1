#pragma once
// Nullable values and the number/text conversions the windows rely on.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace pf {

using OptText = std::optional<QString>;
using OptNumber = std::optional<double>;
using OptInt = std::optional<qint64>;

// The 16-bit store rule for geometry: truncate toward zero, keep the low
// 16 bits of the 32-bit whole number, signed. 40000 -> -25536.
qint16 store16(double value);
qint16 store16(qint64 value);

// Text to a whole number. Blanks around the digits are allowed; anything that
// is not a whole number (letters, a fraction, empty) gives null, so that a
// window told "abc" shows no product rather than product 0; null gives null.
// Out-of-range values clamp to the 64-bit range.
OptInt textToInteger(const OptText& text);

// A number the user typed: blanks around it (the full-width blank too) and a
// sign allowed, full-width digits as typed through a Chinese input method
// ("８００") read as digits; null for anything that is not a whole number
// within the 64-bit range.
OptInt typedInteger(const QString& text);

// A number truncated toward zero to a whole 64-bit integer; null when it is
// null, not finite or has no 64-bit form.
OptInt truncateToInteger(const OptNumber& value);

// Number to text: whole numbers exactly ("1234567", never "1.23457e+06"),
// others with up to 15 significant digits and no trailing zeros. Null -> null.
OptText numberToText(const OptNumber& value);
OptText integerToText(const OptInt& value);

// A QVariant holding a number, a text or nothing, read as a nullable number or text.
OptNumber variantToNumber(const QVariant& v);
OptText variantToText(const QVariant& v);

} // namespace pf
