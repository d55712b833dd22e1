// Retrieve: run the layout's query with its argument bound and fill the
// primary buffer. Rows are stepped with SQLite's own API on the connection the
// transaction holds and written straight into the compact encoding: text is
// converted once, from the database's UTF-8, with no QVariant in between.
#include "platform/report/data/data_store.h"
#include "platform/report/data/pending_read.h"
#include "platform/report/data/read_only_query.h"
#include "platform/report/data/sql_text.h"
#include "platform/report/layout/layout.h"
#include "platform/db/transaction.h"

#include <sqlite3.h>
#include <cstring>

namespace pf::report {

namespace {
// An argument that is a whole number exactly: an integer, or a text of one.
OptInt wholeArgument(const QVariant& argument)
{
    // The stored type decides, not the value: a double such as 3.0 gives nullopt here and takes
    // the variantToNumber path in loadRows.
    switch (argument.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return argument.toLongLong();
    case QMetaType::QString:
        return textToInteger(argument.toString());
    default:
        return std::nullopt;
    }
}
} // namespace

long DataStore::retrieve() { return loadRows(nullptr, kAllRows); }

long DataStore::retrieve(const QVariant& argument) { return loadRows(&argument, kAllRows); }

long DataStore::retrieveFirst(long firstRows) { return loadRows(nullptr, firstRows); }

long DataStore::retrieveFirst(const QVariant& argument, long firstRows) { return loadRows(&argument, firstRows); }

// Shared by the four public retrieve calls. It checks the settings, binds the argument, hands the
// open statement to m_pending and lets readRows do the stepping. The old rows go first, so a call
// that fails or returns 0 early leaves the store empty.
long DataStore::loadRows(const QVariant* argument, long firstRows)
{
    resetAll();
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    if (!m_transaction || !m_transaction->isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }
    if (m_layout->table.retrieve.trimmed().isEmpty()) {
        setError(QStringLiteral("报表格式中没有读取数据的查询语句。"));
        return -1;
    }
    // A null argument matches nothing.
    if (argument && (argument->isNull() || !argument->isValid())) return 0;
    QStringList markers;
    const QString sql = bindMarkers(m_layout->table.retrieve, &markers);
    QVariant bound;
    // A query without markers runs as it stands, and an argument passed with it is ignored once
    // the null check above has let it through.
    if (!markers.isEmpty()) {
        if (!argument) {
            setError(QStringLiteral("读取数据缺少参数 :%1。").arg(markers.first()));
            return -1;
        }
        const auto& args = m_layout->table.arguments;
        // Only the first declared argument counts: its type picks the binding, and a marker that
        // names anything else is refused. When the layout declares none, any marker name is
        // accepted and the value is bound as text.
        const bool numeric = !args.isEmpty() && args.first().type == ArgumentType::Number;
        for (const QString& name : markers) {
            if (!args.isEmpty() && name.compare(args.first().name, Qt::CaseInsensitive) != 0) {
                setError(QStringLiteral("查询语句中的参数 :%1 没有定义。").arg(name));
                return -1;
            }
        }
        if (numeric) {
            // Whole numbers (ids) are bound as they are: through a double an
            // id beyond 2^53 would name its neighbour.
            if (const OptInt whole = wholeArgument(*argument)) {
                bound = QVariant(*whole);
            } else {
                const OptNumber n = variantToNumber(*argument);
                // An argument that cannot be read as a number matches nothing, so this returns 0
                // rows rather than an error.
                if (!n) return 0;
                // A whole double is bound as an integer and the rest as a real: 3.0 becomes 3, 2.5
                // stays 2.5.
                bound = *n == qint64(*n) ? QVariant(qint64(*n)) : QVariant(*n);
            }
        } else {
            bound = argument->toString();
        }
    }

    sqlite3* db = m_transaction->nativeHandle();
    if (!db) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }
    QString error;
    bool refused = false;
    Statement statement = prepareReadOnly(db, sql, &error, &refused);
    if (!statement) {
        if (refused)
            error = QStringLiteral("格式文件 %1 中的查询语句不是单条只读的查询，没有执行（%2）")
                        .arg(m_sourceName.isEmpty() ? QStringLiteral("?") : m_sourceName, error);
        setError(error);
        return -1;
    }
    const QString boundText = bound.typeId() == QMetaType::QString ? bound.toString() : QString();
    // SQLite numbers parameters from 1, and each position gets the same value.
    for (int i = 1; i <= int(markers.size()); ++i) {
        switch (bound.typeId()) {
        case QMetaType::LongLong: sqlite3_bind_int64(statement.get(), i, bound.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(statement.get(), i, bound.toDouble()); break;
        default:
            // The length is in bytes, two for each UTF-16 unit, so "abc" passes 6.
            // SQLITE_TRANSIENT makes SQLite take its own copy, which the statement needs because
            // it can outlive boundText in a stepwise retrieve.
            sqlite3_bind_text16(statement.get(), i, boundText.utf16(), int(boundText.size() * 2), SQLITE_TRANSIENT);
        }
    }

    m_pending = std::make_unique<PendingRead>();
    m_pending->statement = std::move(statement);
    m_pending->db = db;
    // A filter decides over every row before any shows: read them all at once.
    if (readRows(m_filterExpression ? kAllRows : std::max(1L, firstRows)) < 0) return -1;
    // Set only after readRows has filtered, so row 1 is the first row that passed.
    m_current = m_primary.empty() ? 0 : 1;
    return rowCount();
}

// Steps the open query for at most limit rows and appends them to the primary buffer. The result
// counts rows read, before any filter. When the query is exhausted it closes it and filters;
// otherwise m_pending stays for the next call.
long DataStore::readRows(long limit)
{
    if (!m_pending) return 0;
    sqlite3_stmt* st = m_pending->statement.get();
    const int columns = columnCount();
    // The query and the layout may differ in width. With 5 layout columns and 3 in the result, the
    // last two cells become null; surplus result columns are not read.
    const int fields = std::min(columns, sqlite3_column_count(st));
    codec::RowEncoder& scratch = m_pending->scratch;
    long read = 0;
    int rc = SQLITE_ROW;
    // The limit is tested before the step, since a row stepped past it would be lost to the next
    // call. With a limit of 50 and exactly 50 rows, rc is still SQLITE_ROW at the end, so the
    // query stays pending and the next call finds the end and returns 0.
    while (read < limit && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        scratch.clear();
        for (int i = 0; i < fields; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL: scratch.putNull(); break;
            case SQLITE_INTEGER: scratch.putInteger(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: scratch.putReal(sqlite3_column_double(st, i)); break;
            default: { // text, and blobs read as UTF-8 text
                const auto* text = static_cast<const char*>(sqlite3_column_blob(st, i));
                scratch.putUtf8(text, size_t(sqlite3_column_bytes(st, i)));
            }
            }
        }
        for (int i = fields; i < columns; ++i) scratch.putNull();
        quint8* block = m_arena.allocate(scratch.size());
        std::memcpy(block, scratch.data(), scratch.size());
        m_primary.emplace_back(block, m_nextOrdinal++, RowStatus::NotModified);
        ++read;
    }
    if (rc == SQLITE_ROW) return read; // more to come
    // The message is copied before resetAll, which destroys m_pending and the connection pointer
    // in it. Rows from earlier steps are dropped as well, so no partial result remains.
    if (rc != SQLITE_DONE) {
        const QString failure = QString::fromUtf8(sqlite3_errmsg(m_pending->db));
        resetAll();
        setError(failure);
        return -1;
    }
    m_pending.reset();
    applyFilter();
    return read;
}

// Zero or a negative count still reads one row; with no query open the result is 0.
long DataStore::readMore(long rows) { return readRows(std::max(1L, rows)); }

long DataStore::completeRetrieve()
{
    if (m_pending && readRows(kAllRows) < 0) return -1;
    return rowCount();
}

} // namespace pf::report
