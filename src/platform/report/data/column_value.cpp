#include "platform/report/data/column_value.h"
#include "platform/core/values.h"

#include <charconv>
#include <cmath>

namespace pf::report {

namespace {
// A decimal number, as the C locale writes it: a sign, digits with a point,
// an exponent; nothing else. Imports read many, so not through the general
// conversion, which also looks for names of infinities.
bool readNumber(QStringView text, double* number)
{
    char digits[64];
    if (text.size() >= qsizetype(sizeof digits)) {
        bool ok = false;
        *number = text.toDouble(&ok);
        return ok;
    }
    qsizetype n = 0;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return false;
        digits[n++] = char(c.unicode());
    }
    const char* begin = digits + (n > 0 && digits[0] == '+' && (n < 2 || digits[1] != '-') ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, digits + n, *number);
    return error == std::errc() && end == digits + n;
}
} // namespace

bool cellForColumn(const TableColumn& column, const QVariant& value, Cell* out)
{
    if (!value.isValid() || value.isNull()) {
        *out = Cell();
        return true;
    }
    if (!column.isNumeric()) {
        const Cell c = Cell::fromVariant(value);
        *out = c.isNumber() ? Cell::ofText(numberToText(c.number()).value_or(QString())) : c;
        return true;
    }
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return cellForColumn(column, QStringView(value.toString()), out);
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    if (column.type == ColumnType::Long) number = std::trunc(number);
    *out = Cell::ofNumber(number);
    return true;
}

bool cellForColumn(const TableColumn& column, QStringView value, Cell* out)
{
    if (!column.isNumeric()) {
        *out = value.isEmpty() ? Cell() : Cell::ofText(value.toString());
        return true;
    }
    const QStringView text = value.trimmed();
    if (text.isEmpty()) {
        *out = Cell();
        return true;
    }
    double number = 0;
    if (!readNumber(text, &number) || !std::isfinite(number)) return false;
    if (column.type == ColumnType::Long) number = std::trunc(number);
    *out = Cell::ofNumber(number);
    return true;
}

} // namespace pf::report
