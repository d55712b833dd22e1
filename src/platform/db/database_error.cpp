/*
 * Turns SQLite's message text into a kind of failure and that kind into words for the user.
 * Constraint messages are tried first because they also carry a table and column; the rest are
 * matched against a fixed list of phrases.
 */
#include "platform/db/database_error.h"

#include <QRegularExpression>

namespace pf {

DatabaseError classifyDatabaseError(const QString& databaseText)
{
    // For "UNIQUE constraint failed: t.a, t.b" this captures table t and column a; further columns
    // of the same constraint are not reported.
    static const QRegularExpression unique(
        QStringLiteral("(?:UNIQUE|PRIMARY KEY) constraint failed: ([^\\s.,]+)\\.([^\\s,]+)"));
    const QRegularExpressionMatch m = unique.match(databaseText);
    if (m.hasMatch())
        return {DatabaseFailure::Duplicate, m.captured(1), m.captured(2)};
    struct Known {
        const char* text;
        DatabaseFailure kind;
    };
    static const Known known[] = {
        {"database is locked", DatabaseFailure::Busy},
        {"database table is locked", DatabaseFailure::Busy},
        {"database schema is locked", DatabaseFailure::Busy},
        {"database or disk is full", DatabaseFailure::DiskFull},
        {"attempt to write a readonly database", DatabaseFailure::ReadOnly},
        {"database disk image is malformed", DatabaseFailure::Damaged},
        {"file is not a database", DatabaseFailure::Damaged},
    };
    // Searches inside the text, since the caller's message may have other words around SQLite's
    // phrase. No match falls through to Other.
    for (const Known& k : known)
        if (databaseText.contains(QLatin1String(k.text), Qt::CaseInsensitive))
            return {k.kind, {}, {}};
    return {};
}

QString databaseFailureText(DatabaseFailure kind)
{
    switch (kind) {
    case DatabaseFailure::Busy: return QStringLiteral("数据库文件正被其他程序使用");
    case DatabaseFailure::DiskFull: return QStringLiteral("磁盘已满");
    case DatabaseFailure::ReadOnly: return QStringLiteral("数据库文件是只读的");
    case DatabaseFailure::Damaged: return QStringLiteral("数据库文件已损坏");
    case DatabaseFailure::Duplicate:
    case DatabaseFailure::Other: break;
    }
    return {};
}

} // namespace pf
