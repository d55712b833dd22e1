/*
 * Compiles report queries under an authorizer that lets SQLite read tables and call functions,
 * then turns down text that is empty, holds a second statement, could write, or yields no columns.
 * The authorizer is installed before the first prepare and stays until the function returns, so
 * the text after the first statement is compiled under it too. The caller owns the returned
 * statement, which is finalized when its handle is dropped.
 */
#include "platform/report/data/read_only_query.h"

#include <sqlite3.h>

namespace pf::report {

void StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

// Consulted by SQLite while it compiles the statement: reading tables and
// calling functions is all a query needs.
int allowReadingOnly(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    // A denial makes the prepare fail with SQLITE_AUTH, which prepareReadOnly reports as refused.
    default:
        return SQLITE_DENY;
    }
}

// Restores the connection's authorizer (none) however the preparation ends.
struct AuthorizerScope {
    sqlite3* db;
    explicit AuthorizerScope(sqlite3* handle) : db(handle) { sqlite3_set_authorizer(db, allowReadingOnly, nullptr); }
    ~AuthorizerScope() { sqlite3_set_authorizer(db, nullptr, nullptr); }
};

} // namespace

Statement prepareReadOnly(sqlite3* db, const QString& sql, QString* error, bool* refused)
{
    *refused = false;
    const QByteArray text = sql.toUtf8();
    AuthorizerScope guard(db);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), 0, &raw, &tail);
    // Owned from here on, so the early returns below finalize it.
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        *refused = rc == SQLITE_AUTH || sqlite3_extended_errcode(db) == SQLITE_AUTH;
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return nullptr;
    }
    if (!statement) { // only blanks or comments
        *error = QStringLiteral("查询语句是空的。");
        return nullptr;
    }
    // A second statement after the first is never run.
    const char* end = text.constData() + text.size();
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int more = sqlite3_prepare_v3(db, tail, int(end - tail), 0, &next, &after);
        Statement extra(next);
        if (more != SQLITE_OK || extra) {
            *refused = true;
            *error = QStringLiteral("查询语句后面还有别的语句。");
            return nullptr;
        }
        // Blanks and comments compile to no statement; a tail that no longer moves would loop
        // forever.
        if (after == tail) break;
        tail = after;
    }
    // The read-only test alone is not enough: it also holds for transaction control such as BEGIN,
    // which has no columns.
    if (!sqlite3_stmt_readonly(statement.get()) || sqlite3_column_count(statement.get()) == 0) {
        *refused = true;
        *error = QStringLiteral("查询语句会修改数据库。");
        return nullptr;
    }
    return statement;
}

} // namespace pf::report
