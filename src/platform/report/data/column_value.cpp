#include "platform/report/data/column_value.h"
#include "platform/core/values.h"

#include <cmath>

namespace pf::report {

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
    bool ok = false;
    double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    if (column.type == ColumnType::Long) number = std::trunc(number);
    *out = Cell::ofNumber(number);
    return true;
}

} // namespace pf::report
