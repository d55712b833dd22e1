#pragma once
// Which reader takes a file the import window imports, by the last three
// characters of its name, and the file opened for reading by it.
#include "platform/core/row_source.h"

#include <QString>
#include <memory>

namespace records {

enum class ImportRoute { None, Workbook, Text, DBase };

// The route of a path by its last three characters, in any case.
ImportRoute importRoute(const QString& path);

struct ImportRows {
    std::unique_ptr<pf::RowSource> rows;
    long startRow = 1; // 2: the first row is a heading
};

// The file's rows by its route: an Excel 97-2003 workbook (.xls; a file so
// named that is no compound document is TAB text, as the export writes it
// under that name too), TAB-separated text (.txt) or a dBASE table (.dbf).
// An empty file, a file larger than the grid can take in, and a .xls file
// that is neither a workbook of those Excels nor a text (an Excel 2007
// workbook so named, a picture) are refused before they are read. Null
// rows, with *why in the shop's words, when the file cannot be read.
ImportRows openImport(const QString& path, QString* why);

} // namespace records
