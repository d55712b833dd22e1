#pragma once
// dBASE tables (.dbf) through shapelib's DBF reader: every record not marked
// deleted, its fields in file order, texts decoded with the table's code page.
#include "platform/office/string_table.h"

namespace pf::office {

// Numbers are the record numbers (1-based, deleted records counted). Fields:
// texts without their padding, numbers as stored ("3.50"), dates as
// yyyy-MM-dd, an empty field as the empty text. A table cut short, or a file
// that is no dBASE table, gives an error naming the file's first bad record.
StringTable readDbaseTable(const QString& path);

} // namespace pf::office
