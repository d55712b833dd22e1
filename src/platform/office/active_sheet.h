#pragma once
// Which worksheet a workbook was saved with in front: the tab that Excel
// shows on opening it. FreeXL reads cells but not this, so the workbook
// stream is looked up in the compound file here and its window record read.
#include <QByteArray>

namespace pf::office {

// The active worksheet's index among the workbook's worksheets (chart and
// macro sheets not counted), from a file's bytes; 0 when the workbook names
// none, the tab is not a worksheet, or anything cannot be read.
unsigned short activeWorksheet(const QByteArray& file);

} // namespace pf::office
