#pragma once
// TAB-separated text files, as the export writes them and other programs
// save them, read line by line: the encoding is decided on the file's start
// (the rule of text_file.h), the rest is decoded piece by piece, so that
// memory stays with the rows taken, not with the file's text.
#include "platform/core/row_source.h"

#include <memory>

namespace pf::files {

// Each line a row of its TAB-separated fields; lines end in LF or CR LF, and
// the empty text after the last line ending is no line. Lines are numbered
// from 1. A line holding a control character other than TAB ends the rows
// with a failure: such a file is no text. Null, with *why, when the file
// cannot be opened.
std::unique_ptr<RowSource> openTabText(const QString& path, QString* why);

} // namespace pf::files
