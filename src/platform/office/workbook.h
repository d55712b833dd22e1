#pragma once
// Excel workbooks (.xls, Excel 5 to 2003) read by the workbook reader, a
// program of its own (xls_reader/), never inside this one: a damaged
// workbook can crash or stall only the reader, and reads as a damaged file.
// No office suite and no clipboard are involved.
#include "platform/core/row_source.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace pf::office {

// What a file's first bytes say it is, as far as workbooks go: a compound
// document (how Excel 5 to 2003 keep a workbook), an Office Open XML package
// (a zip file, how Excel 2007 and later keep one; an OpenDocument file, also
// a zip, is none), or something else.
enum class FileStart { CompoundDocument, OfficeOpenXml, Other };
FileStart fileStart(QByteArrayView head);

// The reader program and how long it may take: tivoma-xls-reader beside the
// program (or in the build folder) when `program` is empty. Tests put
// misbehaving readers in its place.
struct WorkbookReader {
    QString program;
    int timeLimitMs = 30000;
};
WorkbookReader& workbookReader();

// The rows of the worksheet the workbook was saved with in front, numbered as
// the sheet numbers them; cells read as the sheet shows them (see
// xls_reader/worksheet.h), rows without any value left out. Null, with *why
// in the shop's words, when it cannot be read; a reader that crashed, ran out
// of time or gave an answer that makes no sense means a damaged file.
std::unique_ptr<RowSource> openWorkbook(const QString& path, QString* why);

} // namespace pf::office
