#pragma once
// Reading and replacing the files a shop keeps (settings, layouts): only
// regular files, so that a pipe or a device named in their place can neither
// hang the program nor take its data.
#include <QByteArray>
#include <QString>
#include <limits>
#include <optional>

namespace pf::files {

// A descriptor of a regular file open for reading (the caller closes it), -1
// with *error for anything else (missing, a folder, a pipe, a device, no
// permission); nothing blocks.
int openRegularFile(const QString& path, QString* error = nullptr);

// The bytes of a regular file, at most maxBytes + 1 of them (so that the caller
// sees a file that is too large). Null with *error for anything else (missing,
// a folder, a pipe, a device, no permission); nothing blocks.
std::optional<QByteArray> readRegularFile(const QString& path, QString* error = nullptr,
                                          qint64 maxBytes = std::numeric_limits<qint32>::max());

// Replace a file's contents. Through a temporary file beside it when the
// folder can be written (a crash never leaves half a file), in place when
// only the file itself can; an existing file keeps its owner, group and mode.
// false with *error (the system's reason) when it cannot be written.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace pf::files
