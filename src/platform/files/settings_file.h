#pragma once
// The settings-file reader (INI): section and key names compare without regard
// to case, ';' starts a comment line, blanks around names and values are
// dropped, and any miss (no file, section, key) gives the default.
#include <QString>

namespace pf::files {

// The program's paths use '\' as folder separator; on this system it is '/'.
QString localPath(const QString& path);

// Read one key. A relative file name is taken from the current directory.
QString profileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);

} // namespace pf::files
