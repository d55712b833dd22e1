#pragma once
// A layout's query may only read: layout files travel between shops, and the
// query they carry must never change the catalogue. Only the view's own update
// settings write.
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace pf::report {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Prepares `sql` as one statement that reads and nothing else (no writes, no
// PRAGMA, ATTACH or transaction control, nothing after it but blanks and
// comments). Null with *error set when it cannot be prepared or is refused;
// *refused tells the two apart.
Statement prepareReadOnly(sqlite3* db, const QString& sql, QString* error, bool* refused);

} // namespace pf::report
