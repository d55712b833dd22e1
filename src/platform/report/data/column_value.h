#pragma once
// A value as a column of the given type holds it: numbers for numeric columns
// (a text must read as a number; an empty text is null), text for the others.
#include "platform/report/data/row_buffer.h"
#include "platform/report/layout/layout.h"

namespace pf::report {

bool cellForColumn(const TableColumn& column, const QVariant& value, Cell* out);
// A field's text as the column holds it: the empty text is null.
bool cellForColumn(const TableColumn& column, QStringView text, Cell* out);

} // namespace pf::report
