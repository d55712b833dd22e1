#pragma once
// The database transaction (the program's one `sqlca`) over Qt SQL, SQLite by default.
//
// Connection parameters name a data source file in the current directory, in the
// form  PROVIDER='...',DATASOURCE='Welkrona.mdb'. The file opens read-write and is
// never created: a missing or non-database file fails the connect with a clear
// SQLErrText. Connecting again while connected is a harmless success.
// With AutoCommit off a transaction begins before the first write and commit()
// ends it; switching AutoCommit on commits what is open.
// Every value reaches SQL as a bound parameter.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

struct sqlite3;

namespace pf {

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Public fields: the program sets the connection and reads the outcome of each call here.
    QString DBMS;
    QString DBParm;
    long SQLCode = 0;      // 0 ok, 100 not found, -1 failed
    QString SQLErrText;
    long SQLNRows = 0;

    bool autoCommit() const { return m_autoCommit; }
    void setAutoCommit(bool on); // on: commits what is open

    int connect();    // sets SQLCode; 0 or -1
    int disconnect();
    bool isConnected() const;
    int commit();
    int rollback();

    // Execute a statement at once (no rows). Values bound in order to '?' markers.
    int executeImmediate(const QString& sql, const QVariantList& binds = {});
    // A singleton select: the first column of the first row; SQLCode 100 when no row.
    std::optional<QVariant> selectSingle(const QString& sql, const QVariantList& binds = {});

    // For the report view: begin a write transaction when AutoCommit is off and none is open.
    void beginWriteIfNeeded();
    bool inTransaction() const { return m_inTransaction; }
    QSqlDatabase database() const;
    sqlite3* nativeHandle() const;
    QString dataSourcePath() const; // absolute path of the opened file, empty when not connected

    void setError(const QString& text); // SQLCode -1 and SQLErrText
    void setOk(long rows = 0);

private:
    QString m_connectionName;
    bool m_autoCommit = false;
    bool m_inTransaction = false;
    QString m_path;
};

} // namespace pf
