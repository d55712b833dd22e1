#pragma once
// What a database failure means for the user. SQLite's own message texts are
// stable; they are read here, once, and turned into the kind of failure.
#include <QString>

namespace pf {

enum class DatabaseFailure { Duplicate, Busy, DiskFull, ReadOnly, Damaged, Other };

struct DatabaseError {
    DatabaseFailure kind = DatabaseFailure::Other;
    QString table;  // Duplicate: the table and column whose value already exists
    QString column;
};

DatabaseError classifyDatabaseError(const QString& databaseText);

// The user's words for a failure; empty for Duplicate (the caller names the
// value) and Other (nothing better to say than the database's text).
QString databaseFailureText(DatabaseFailure kind);

} // namespace pf
