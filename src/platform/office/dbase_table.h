#pragma once
// dBASE tables (.dbf) through shapelib's DBF reader, record by record: every
// record not marked deleted, its fields in file order, texts decoded with the
// table's code page.
#include "platform/core/row_source.h"

#include <memory>

namespace pf::office {

// Records are numbered as the table numbers them (1-based, deleted records
// counted). Fields: texts without their padding, numbers as stored ("3.50"),
// dates as yyyy-MM-dd, an empty field as the empty text. Null, with *why, for
// a file that is no dBASE table, or one cut short (naming its first record
// cut off).
std::unique_ptr<RowSource> openDbaseTable(const QString& path, QString* why);

} // namespace pf::office
