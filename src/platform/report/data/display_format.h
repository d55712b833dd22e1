#pragma once
// Display formats of column and compute objects: "" or "[general]" shows the
// value as is; number masks such as "0", "0.00", "#,##0.00" round and group.
#include "platform/report/data/row_buffer.h"
#include <QString>

namespace pf::report {

class Layout;

QString formatCell(const Cell& cell, const QString& format);
// What a column shows for a value: the display text of its code table entry,
// else the value in the column object's format. Null shows as "".
QString displayValue(const Layout* layout, int column, const Cell& cell);

} // namespace pf::report
