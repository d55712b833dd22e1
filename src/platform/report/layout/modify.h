#pragma once
// The modify and describe languages on the layout.
//   modify:   one "<object>.<attribute>=<value>" or "datawindow.<attribute>=<value>";
//             names case-insensitive, blanks around '=', value bare, '…' or "…"
//             (~ escapes inside quotes). "" on success, else the reason and
//             nothing changed. The query, update settings and rows are not
//             reachable through it.
//   describe: "<object>.<attribute>", "datawindow.<attribute>", "datawindow.objects"
//             (names TAB-separated in layout order). "!" for no such object or
//             attribute, "?" for no value. evaluate(...) needs the rows: see
//             data/describe_data.h.
#include "platform/report/layout/layout.h"
#include <QString>

namespace pf::report {

QString modifyLayout(Layout& layout, const QString& expression);
QString describeLayout(const Layout& layout, const QString& expression);

} // namespace pf::report
