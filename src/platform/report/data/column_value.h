#pragma once
// A value as a column of the given type holds it: numbers for numeric columns
// (a text must read as a number; an empty text is null), text for the others.
#include "platform/report/data/row_buffer.h"
#include "platform/report/layout/layout.h"

namespace pf::report {

bool cellForColumn(const TableColumn& column, const QVariant& value, Cell* out);

} // namespace pf::report
