#pragma once
// "数据导入": the user picks an Excel 97-2003 workbook (.xls), a TAB-separated
// text (.txt, as the export writes it) or a dBASE table (.dbf), and its rows
// are appended to the import grid: all of them, or none and a message why.
#include <QString>

namespace pf { class ReportView; }

namespace records {

enum class ImportRoute { None, Workbook, Text, DBase };

// The route of a path by its last three characters, in any case.
ImportRoute importRoute(const QString& path);

// Ask for a file and import it into the view: the rows appended, 0 when the
// user cancelled, -1 when nothing was appended because of a failure.
long importCommand(pf::ReportView& view);

// Append the file's rows to the view by its route. The heading row of a
// workbook and the heading line of a text are skipped; every record of a
// table not marked deleted is taken. A file named as a workbook that is no
// compound document is read as TAB text (the export's own files). Returns the
// rows appended; -1 when nothing was appended because of a failure, which a
// message has named.
long importFile(pf::ReportView& view, const QString& path);

} // namespace records
