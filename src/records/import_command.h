#pragma once
// "数据导入": the user picks an Excel 97-2003 workbook (.xls), a TAB-separated
// text (.txt, as the export writes it) or a dBASE table (.dbf), and its rows
// are appended to the import grid: all of them, or none and a message why.
#include "records/import_routes.h"

#include <QString>

namespace pf { class ReportView; }

namespace records {

// Ask for a file and import it into the view: the rows appended, 0 when the
// user cancelled, -1 when nothing was appended because of a failure.
long importCommand(pf::ReportView& view);

// Append the file's rows to the view by its route (import_routes.h). The
// heading row of a workbook and the heading line of a text are skipped; every
// record of a table not marked deleted is taken. Returns the rows appended;
// -1 when nothing was appended because of a failure, which a message has named.
long importFile(pf::ReportView& view, const QString& path);

} // namespace records
