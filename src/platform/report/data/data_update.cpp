// Update: write the rows' changes back through the layout's update settings.
// Deleted rows first, then changed and new rows, every value bound; one
// savepoint around the lot so a failure undoes exactly this update.
#include "platform/report/data/data_store.h"
#include "platform/report/data/sql_text.h"
#include "platform/report/layout/layout.h"
#include "platform/db/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace pf::report {

namespace {

const QString kSavepoint = QStringLiteral("tivoma_view_update");

// One prepared write with its values in placeholder order. readBackRow points into a row buffer,
// so the buffers must not grow or shrink between building the statements and storing the new keys.
struct Statement {
    QString sql;
    QVariantList binds;
    bool mustTouchRow = false;     // UPDATE/DELETE: no row matched means it changed meanwhile
    Row* readBackRow = nullptr;    // INSERT: the row whose empty integer key the database fills
    int readBackColumn = -1;
};

bool isNew(RowStatus s) { return s == RowStatus::New || s == RowStatus::NewModified; }

// Turns rows into statements without touching the database, so a layout without a key column is
// found before anything is written. It keeps a reference to the table, which must outlive it.
class UpdateBuilder {
public:
    UpdateBuilder(const Table& table) : m_table(table), m_quotedTable(quoteIdentifier(table.updateTable)) {}

    bool remove(const Row& row, std::vector<Statement>* out, QString* error)
    {
        Statement s;
        s.sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(m_quotedTable);
        if (!where(row, &s, error)) return false;
        s.mustTouchRow = true;
        out->push_back(std::move(s));
        return true;
    }

    // Writes only updatable columns marked as modified. The SET values are bound before where()
    // adds its own, matching the order of the question marks. For an edited name the result is SET
    // name = ? WHERE id = ?, with the new name first and the original id second.
    bool change(const Row& row, std::vector<Statement>* out, QString* error)
    {
        QStringList sets;
        Statement s;
        const RowChanges* changes = row.changes();
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const TableColumn& c = m_table.columns[i];
            if (!c.updatable || !changes || !changes->modified[size_t(i)]) continue;
            sets << quoteIdentifier(c.sqlName()) + QStringLiteral(" = ?");
            s.binds << codec::decode(row.data(), i).toVariant();
        }
        // Edits confined to columns that are not updatable produce no statement, and that counts
        // as success.
        if (sets.isEmpty()) return true; // nothing of this row is written
        s.sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(m_quotedTable, sets.join(QStringLiteral(", ")));
        if (!where(row, &s, error)) return false;
        s.mustTouchRow = true;
        out->push_back(std::move(s));
        return true;
    }

    // Lists the updatable columns with their current values, nulls included, except for empty
    // keys. With id an empty key and name "A", only name is listed and the database assigns the
    // id.
    void insert(Row& row, std::vector<Statement>* out)
    {
        QStringList names, marks;
        Statement s;
        int emptyKeys = 0, emptyKey = -1;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const TableColumn& c = m_table.columns[i];
            const Cell value = codec::decode(row.data(), i);
            if (c.key && value.isNull()) {
                ++emptyKeys;
                emptyKey = i;
                continue; // left to the database (INTEGER PRIMARY KEY)
            }
            if (!c.updatable) continue;
            names << quoteIdentifier(c.sqlName());
            marks << QStringLiteral("?");
            s.binds << value.toVariant();
        }
        s.sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_quotedTable, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        // The database reports a single new id per insert, so it can be read back only when
        // exactly one key was empty and that key is numeric.
        if (emptyKeys == 1 && m_table.columns[emptyKey].isNumeric()) {
            s.readBackRow = &row;
            s.readBackColumn = emptyKey;
        }
        out->push_back(std::move(s));
    }

private:
    // Builds the condition that finds the row as it was read. Keys are used in every mode; the
    // other two modes add the updatable columns, or just the modified ones, so that a change made
    // elsewhere to those columns makes the statement match no row.
    bool where(const Row& row, Statement* s, QString* error)
    {
        const RowChanges* changes = row.changes();
        // An edited row is matched by its values from before the edit, so even a changed key still
        // finds its record. An unedited row's own data is the original.
        const quint8* original = changes ? reinterpret_cast<const quint8*>(changes->original.constData()) : row.data();
        QStringList terms;
        bool hasKey = false;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const TableColumn& c = m_table.columns[i];
            bool use = c.key;
            if (m_table.updateWhere == UpdateWhere::KeyAndUpdatable) use = use || c.updatable;
            if (m_table.updateWhere == UpdateWhere::KeyAndModified)
                use = use || (c.updatable && changes && changes->modified[size_t(i)]);
            if (!use) continue;
            hasKey = hasKey || c.key;
            const Cell value = codec::decode(original, i);
            // In SQL a comparison with NULL is not true, so "= ?" with a null would match no row.
            if (value.isNull()) {
                terms << quoteIdentifier(c.sqlName()) + QStringLiteral(" IS NULL");
            } else {
                terms << quoteIdentifier(c.sqlName()) + QStringLiteral(" = ?");
                s->binds << value.toVariant();
            }
        }
        if (!hasKey) {
            // Without a key an UPDATE or DELETE could reach every row of the table.
            *error = QStringLiteral("报表格式没有为表 %1 指定关键列，无法修改或删除行。").arg(m_table.updateTable);
            return false;
        }
        s->sql += terms.join(QStringLiteral(" AND "));
        return true;
    }

    const Table& m_table;
    QString m_quotedTable;
};

} // namespace

// Makes the present values the new baseline: later edits are compared with them, and deleted rows
// are forgotten. After update(false) the caller runs this once its commit has succeeded.
void DataStore::resetUpdate()
{
    for (RowBuffer* buffer : {&m_primary, &m_filter})
        for (Row& row : *buffer) {
            row.setStatus(RowStatus::NotModified);
            row.clearChanges();
        }
    m_deleted.clear();
}

int DataStore::update(bool resetFlag)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    const Table& table = m_layout->table;
    UpdateBuilder builder(table);
    std::vector<Statement> statements;
    QString error;
    // Rows that were new when deleted do not exist in the database and are passed over. Deletes
    // come first, so a new row can reuse a unique value that a deleted row held.
    for (Row& row : m_deleted)
        if (!isNew(row.status()) && !builder.remove(row, &statements, &error)) break;
    // Rows hidden by the filter are saved as well.
    for (RowBuffer* buffer : {&m_primary, &m_filter}) {
        for (Row& row : *buffer) {
            if (!error.isEmpty()) break;
            if (isNew(row.status())) builder.insert(row, &statements);
            else if (row.status() == RowStatus::DataModified) builder.change(row, &statements, &error);
        }
    }
    if (!error.isEmpty()) {
        setError(error);
        return -1;
    }
    auto resetStatuses = [this, resetFlag] {
        if (resetFlag)
            resetUpdate();
    };
    // Nothing to write is a success even without a connection or a table name, which is why those
    // checks come later.
    if (statements.empty()) {
        resetStatuses();
        return 1;
    }
    if (table.updateTable.trimmed().isEmpty()) {
        setError(QStringLiteral("报表格式没有指定要保存到的表。"));
        return -1;
    }
    if (!m_transaction || !m_transaction->isConnected()) {
        setError(QStringLiteral("数据库没有连接。"));
        return -1;
    }

    QSqlDatabase db = m_transaction->database();
    // No COMMIT is issued here: releasing the savepoint keeps the changes inside the enclosing
    // transaction, and ending that is left to the caller.
    m_transaction->beginWriteIfNeeded();
    QSqlQuery control(db);
    if (!control.exec(QStringLiteral("SAVEPOINT ") + kSavepoint)) {
        setError(control.lastError().text());
        return -1;
    }
    std::vector<std::pair<size_t, QVariant>> readBacks; // statement index, new key
    for (size_t i = 0; i < statements.size(); ++i) {
        const Statement& s = statements[i];
        QSqlQuery q(db);
        bool ok = q.prepare(s.sql);
        if (ok) {
            for (const QVariant& v : s.binds) q.addBindValue(v);
            ok = q.exec();
        }
        // A statement that runs but matches nothing is turned into a failure. If the row was read
        // with name "A" and the database now holds "B", a WHERE that includes name affects 0 rows.
        if (ok && s.mustTouchRow && q.numRowsAffected() == 0) {
            ok = false;
            error = QStringLiteral("这一行在读出之后已被改动或删除。");
        }
        if (!ok) {
            if (error.isEmpty()) {
                const QSqlError e = q.lastError();
                error = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            }
            // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack, so
            // RELEASE has to follow to remove it.
            control.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            control.exec(QStringLiteral("RELEASE ") + kSavepoint);
            setError(error);
            return -1;
        }
        // The id is taken at once, before another insert replaces it, but is only noted: rows
        // change after all statements have succeeded, so a failed update leaves their keys empty.
        if (s.readBackRow) readBacks.emplace_back(i, q.lastInsertId());
    }
    if (!control.exec(QStringLiteral("RELEASE ") + kSavepoint)) {
        error = control.lastError().text();
        control.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint);
        control.exec(QStringLiteral("RELEASE ") + kSavepoint);
        setError(error);
        return -1;
    }
    const int columns = columnCount();
    for (const auto& [index, key] : readBacks) {
        Row* row = statements[index].readBackRow;
        const int column = statements[index].readBackColumn;
        // Stored with setData rather than setItem, so the new key is not marked as a user's
        // change.
        row->setData(codec::replaceCell(row->data(), columns, column, Cell::fromVariant(key)));
    }
    resetStatuses();
    return 1;
}

} // namespace pf::report
