#pragma once
// The cells of one worksheet, read from its substream and handed out row by
// row as the sheet shows them.
#include "platform/office/xls_reader/workbook_globals.h"

namespace xls {

// Reads the worksheet of `sheet` and, when it is sound, hands its name and
// rows to `sink`; else why it is damaged, and where (*where).
const char* readSheet(Bytes stream, const Globals::Sheet& sheet, Globals& g, RowSink& sink, size_t* where);

} // namespace xls
