#pragma once
// The import benchmark's workbook, bench/data/catalogue-10000.xls, as a
// reader must read it: scripts/import-samples/write_samples.py writes a
// heading row, then products 1, 2, … whose texts follow a rule repeated here,
// each product with a name of its own. Both the anchor's reading and ours are
// held against it before any time of theirs counts.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// A sheet as read: its rows, each without the empty fields at its end.
using SheetRows = std::vector<QStringList>;

// The catalogue's headings, in the export's order; the workbook's first row.
const QStringList& catalogueHeadings();
// The rows of a workbook as our import reads them; empty, with *why, when it cannot.
SheetRows readWithOurImport(const QString& path, QString* why);
// The rows of TAB text, a line each.
SheetRows tabTextRows(const QByteArray& text);
// Why `rows` are not the headings and products 1 to `products` of the
// workbook (every text; the prices are left to the readers' comparison); empty
// when they are.
QString workbookFault(const SheetRows& rows, int products);
// The first cell in which `theirs` differs from `ours`, the rows that one
// has and the other has not included; empty when they are the same.
QString firstDifference(const SheetRows& ours, const SheetRows& theirs);

} // namespace bench
