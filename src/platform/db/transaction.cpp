/*
 * Runs SQL on one named SQLite connection and reports each outcome through SQLCode, SQLErrText and
 * SQLNRows. connect() checks the file, opens it and probes it before m_path marks the object as
 * connected. Writes pass through beginWriteIfNeeded, and commit and rollback both end in
 * endTransaction. SQLite can end a transaction by itself, so m_inTransaction is only a copy of its
 * state: readStateBack refreshes it and records a loss in m_undoneBySqlite, which makes the next
 * commit fail.
 */
#include "platform/db/transaction.h"

#include "platform/db/database_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <utility>
#include <sqlite3.h>

namespace pf {

namespace {
// Qt registers connections by name for the whole program, so each object needs a name of its own.
std::atomic<int> g_connectionCounter{0};

// A file is an SQLite database when it starts with this header.
constexpr char kSqliteMagic[] = "SQLite format 3";

QString dataSourceName(const QString& dbParm)
{
    static const QRegularExpression re(QStringLiteral("DATASOURCE\\s*=\\s*'([^']*)'"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(dbParm);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    // The header is 16 bytes: the 15 visible characters and a closing zero byte, which the
    // QByteArray built from the literal leaves out and which is therefore tested apart. An empty
    // or shorter file is refused.
    return head.size() == 16 && head.startsWith(QByteArray(kSqliteMagic)) && head.at(15) == '\0';
}

bool isWriteStatement(const QString& sql)
{
    // Only the first word decides, in any letter case; a word outside the list, such as CREATE,
    // counts as a write.
    const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    return head != u"SELECT" && head != u"PRAGMA" && head != u"WITH" && head != u"EXPLAIN";
}
} // namespace

Transaction::Transaction()
    : m_connectionName(QStringLiteral("tivoma-sqlca-%1").arg(++g_connectionCounter))
{
}

Transaction::~Transaction()
{
    if (isConnected()) {
        // An unfinished transaction is never committed behind the program's back.
        if (sqliteInTransaction())
            database().rollback();
        database().close();
    }
    // Must come after the close, with no QSqlDatabase copy still alive; the ones above are
    // temporaries that end with their statements.
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Transaction::setError(const QString& text)
{
    SQLCode = -1;
    SQLErrText = text;
    SQLNRows = 0;
}

void Transaction::setOk(long rows)
{
    SQLCode = 0;
    SQLErrText.clear();
    SQLNRows = rows;
}

QSqlDatabase Transaction::database() const
{
    if (!QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase();
    // The false keeps Qt from opening the connection as a side effect of looking it up.
    return QSqlDatabase::database(m_connectionName, false);
}

sqlite3* Transaction::nativeHandle() const
{
    if (!isConnected())
        return nullptr;
    const QVariant handle = database().driver()->handle();
    // The variant holds the pointer itself, so the type name is checked before its storage is read
    // as a sqlite3*.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// connect() sets m_path last, so a failed attempt never counts as connected.
bool Transaction::isConnected() const { return !m_path.isEmpty() && database().isOpen(); }

QString Transaction::dataSourcePath() const { return isConnected() ? m_path : QString(); }

int Transaction::connect()
{
    if (isConnected()) {
        setOk();
        return 0;
    }
    const QString name = dataSourceName(DBParm);
    if (name.isEmpty()) {
        setError(QStringLiteral("连接参数中没有指定数据库文件（DATASOURCE）。"));
        return -1;
    }
    // Connection parameters may write the path with backslashes; '/' names the same file.
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString path = QDir::current().absoluteFilePath(relative);
    const QFileInfo info(path);
    if (!info.exists()) {
        setError(QStringLiteral("找不到数据库文件 %1。").arg(QDir::toNativeSeparators(path)));
        return -1;
    }
    if (!info.isFile() || !isSqliteFile(path)) {
        setError(QStringLiteral("文件 %1 不是可用的数据库。").arg(QDir::toNativeSeparators(path)));
        return -1;
    }

    // After a disconnect or a failed attempt the name is still registered, so that connection is
    // reused instead of being added again.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) {
        setError(QStringLiteral("没有可用的 SQLite 数据库驱动。"));
        return -1;
    }
    // mode=rw: SQLite itself refuses to create a file that vanished meanwhile.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    // Without the URI option the "?mode=rw" would be taken as part of the file name. A lock held
    // elsewhere is waited for up to 5000 ms before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        setError(QStringLiteral("无法打开数据库文件 %1：%2")
                     .arg(QDir::toNativeSeparators(path), db.lastError().text()));
        return -1;
    }
    // Prove it is readable as a database before calling it connected.
    QSqlQuery probe(db);
    // SQLite reads the file only when a statement needs it, so open() can succeed on a damaged
    // one.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString why = probe.lastError().text();
        // Lets go of the statement first, so that the connection can close.
        probe = QSqlQuery();
        db.close();
        const DatabaseFailure kind = classifyDatabaseError(why).kind;
        const QString what = kind == DatabaseFailure::Busy || kind == DatabaseFailure::DiskFull
                                 ? databaseFailureText(kind)
                                 : QStringLiteral("不是可用的数据库");
        setError(QStringLiteral("文件 %1 %2：%3").arg(QDir::toNativeSeparators(path), what, why));
        return -1;
    }
    m_path = path;
    m_inTransaction = false;
    m_undoneBySqlite = false;
    setOk();
    return 0;
}

int Transaction::disconnect()
{
    if (!isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }
    // A failed commit leaves the connection open with commit's error in place, so the caller can
    // still react. If the cause was a loss already reported, a second call finds nothing open and
    // disconnects.
    if (commit() != 0)
        return -1;
    database().close();
    m_path.clear();
    setOk();
    return 0;
}

void Transaction::setAutoCommit(bool on)
{
    // SQLite is asked as well, because m_inTransaction may be out of date.
    if (on && !m_autoCommit && (m_inTransaction || sqliteInTransaction()))
        commit();
    m_autoCommit = on;
}

void Transaction::beginWriteIfNeeded()
{
    if (m_autoCommit || !isConnected())
        return;
    // What SQLite undid by itself is not open any more: begin afresh, or the
    // next write would commit on its own.
    readStateBack();
    if (!m_inTransaction && database().transaction())
        m_inTransaction = sqliteInTransaction();
}


bool Transaction::sqliteInTransaction() const
{
    sqlite3* handle = nativeHandle();
    // SQLite's own autocommit flag is zero between BEGIN and the end of the transaction; it is not
    // the m_autoCommit setting.
    return handle && !sqlite3_get_autocommit(handle);
}

void Transaction::readStateBack()
{
    if (!isConnected())
        return;
    const bool open = sqliteInTransaction();
    // Failures such as a full disk can make SQLite roll back everything. A transaction believed
    // open but found closed is that case, so the test must precede the update of m_inTransaction.
    // The mark stays until endTransaction or a new connect clears it.
    if (m_inTransaction && !open)
        m_undoneBySqlite = true;
    m_inTransaction = open;
}

int Transaction::commit() { return endTransaction(true); }

int Transaction::rollback() { return endTransaction(false); }

int Transaction::endTransaction(bool commitIt)
{
    if (!isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }
    readStateBack();
    // Writes that SQLite rolled back by itself after a failure are lost: a
    // commit fails, and what was written since goes with them.
    const bool lost = std::exchange(m_undoneBySqlite, false);
    // Say A is written, SQLite undoes it, and B is written in a fresh transaction: commit() then
    // rolls B back too and returns -1, so half the work is never saved. rollback() in the same
    // state succeeds.
    const bool keep = commitIt && !lost;
    if (m_inTransaction) {
        QSqlDatabase db = database();
        const bool ok = keep ? db.commit() : db.rollback();
        const QString why = ok ? QString() : db.lastError().text();
        readStateBack();
        // The transaction was just ended on purpose, which readStateBack cannot tell from a loss,
        // so its mark is dropped.
        m_undoneBySqlite = false;
        // A commit that fails while the transaction stays open, as on a lock, can be tried again.
        if (!ok || m_inTransaction) {
            setError(why.isEmpty() ? QStringLiteral("事务没有结束。") : why);
            return -1;
        }
    }
    if (commitIt && lost) {
        setError(QStringLiteral("数据库已撤销这次事务中的修改，修改没有保存。"));
        return -1;
    }
    setOk();
    return 0;
}

int Transaction::executeImmediate(const QString& sql, const QVariantList& binds)
{
    if (!isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }
    const QString verb = sql.trimmed().toUpper();
    // Sent through the methods so that the transaction flags stay in step with SQLite.
    if (verb == u"COMMIT")
        return commit();
    if (verb == u"ROLLBACK")
        return rollback();
    if (isWriteStatement(sql))
        beginWriteIfNeeded();
    QSqlQuery query(database());
    if (!query.prepare(sql)) {
        setError(query.lastError().text());
        return -1;
    }
    for (const QVariant& v : binds)
        query.addBindValue(v);
    if (!query.exec()) {
        setError(query.lastError().text());
        // The failure may have undone the whole transaction; noting it now lets a later commit
        // report it.
        readStateBack();
        return -1;
    }
    // Qt gives -1 when the count is unknown; that is reported as 0.
    setOk(query.numRowsAffected() < 0 ? 0 : query.numRowsAffected());
    return 0;
}

std::optional<QVariant> Transaction::selectSingle(const QString& sql, const QVariantList& binds)
{
    if (!isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return std::nullopt;
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        setError(query.lastError().text());
        return std::nullopt;
    }
    for (const QVariant& v : binds)
        query.addBindValue(v);
    if (!query.exec()) {
        setError(query.lastError().text());
        readStateBack();
        return std::nullopt;
    }
    if (!query.next()) {
        // Null is returned here and on failure alike, so callers must look at SQLCode. A row whose
        // first column is NULL is different: it gives a null QVariant with code 0.
        SQLCode = 100;
        SQLErrText.clear();
        SQLNRows = 0;
        return std::nullopt;
    }
    QVariant value = query.value(0);
    setOk(1);
    return value;
}

} // namespace pf
