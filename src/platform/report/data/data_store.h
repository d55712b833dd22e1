#pragma once
// The rows of a report view: primary, filtered and deleted buffers with row
// and column status, retrieve through the transaction, update back to the
// database, the filter, and import of TAB text. Rows are 1-based, 32-bit.
//
// Cells are stored compactly (one encoded block per row, retrieved rows in an
// arena), so memory stays close to the size of the data as text.
#include "platform/core/values.h"
#include "platform/report/data/row_buffer.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>
#include <memory>

namespace pf {
class RowSource;
class Transaction;
} // namespace pf

namespace pf::report {

class Layout;
class Expression;

enum class BufferKind { Primary, Filter, Delete };

class DataStore {
public:
    DataStore();
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // The layout gives the columns, the query and the update settings. Setting
    // it drops every row and the filter. The layout must outlive the store or
    // be replaced by the next setLayout call.
    void setLayout(const Layout* layout);
    const Layout* layout() const { return m_layout; }
    // The layout file's name, for messages about its query.
    void setSourceName(const QString& name) { m_sourceName = name; }
    void setTransaction(Transaction* transaction) { m_transaction = transaction; }
    Transaction* transaction() const { return m_transaction; }

    // Retrieve: replaces every buffer; applies the filter in force.
    // Returns the rows in the primary buffer, -1 on error (lastError()).
    // A null argument retrieves no rows (returns 0).
    long retrieve();
    long retrieve(const QVariant& argument);
    // A retrieve in steps: reads the first `firstRows` rows (at least one) and
    // keeps the query open for the rest, so that a screenful shows before a
    // large catalogue has been read. readMore() reads up to `rows` further rows
    // (the number read, -1 on an error: every row is dropped, lastError() says
    // why); completeRetrieve() reads all that is left (rowCount(), or -1).
    // Whatever changes the buffers as a whole (update, filter, import, appending
    // a row, a new retrieve or layout) reads the rest first or drops it.
    long retrieveFirst(long firstRows);
    long retrieveFirst(const QVariant& argument, long firstRows);
    bool retrievePending() const { return m_pending != nullptr; }
    long readMore(long rows);
    long completeRetrieve();

    // Update: INSERT/UPDATE/DELETE from the statuses inside one transaction.
    // 1 on success (statuses reset, delete buffer emptied), -1 on the first
    // error (rolled back, every status kept, lastError() = database text).
    // Without resetFlag the statuses stay until resetUpdate(), so that a caller
    // whose commit then fails still holds every change for the next update.
    int update(bool resetFlag = true);
    void resetUpdate();

    long rowCount() const { return long(m_primary.size()); }
    long filteredCount() const { return long(m_filter.size()); }
    long deletedCount() const { return long(m_deleted.size()); }
    int columnCount() const;
    int columnIndex(QStringView name) const; // -1 when unknown

    // Current row: 1 after a retrieve with rows, 0 for none.
    long currentRow() const { return m_current; }
    int setCurrentRow(long row);            // 1, or -1 (no-op) when out of range
    long nextRow();                         // stays at the end; returns the current row
    long priorRow();

    long insertRow(long before);            // 0 appends; returns the new row, -1 if out of range
    int deleteRow(long row);                // 1, or -1 when out of range
    int resetAll();                         // drop every row of every buffer

    // Items of the primary buffer; null for a row or column that does not exist.
    QVariant item(long row, int column) const;
    OptText itemText(long row, int column) const;
    OptNumber itemNumber(long row, int column) const;
    // A whole-number item exactly, also beyond 2^53 (ids): null for a null,
    // a fraction or a text that is no whole number.
    OptInt itemInteger(long row, int column) const;
    // 1, or -1 (no such row/column, or a value the column's type cannot hold).
    int setItem(long row, int column, const QVariant& value);

    RowStatus rowStatus(long row, BufferKind buffer = BufferKind::Primary) const;
    bool columnModified(long row, int column) const;

    int selectRow(long row, bool select);   // row 0: every row
    bool isSelected(long row) const;

    // Filter: "" removes it. -1 on a bad expression (the old filter stays).
    int setFilter(const QString& expression);
    QString filterText() const { return m_filterText; }
    int filter();                           // 1, or -1 on evaluation error

    // Import rows of TAB-separated text / a table of strings, from line
    // `startRow` (1-based) on, fields onto the columns in order. New rows are
    // appended with status NewModified. Returns the rows imported; -1 start row
    // out of range, -4 a value that does not fit its column (not a number, a
    // fraction or too many digits for a whole-number column, a text longer
    // than its char(n)): then nothing is imported and lastError() names the
    // row by `placeOf` (index into `rows` -> "第 n 行" by default).
    using PlaceName = std::function<QString(qsizetype index)>;
    long importText(const QString& text, long startRow = 1);
    long importRows(const QList<QStringList>& rows, long startRow = 1, const PlaceName& placeOf = {});
    // Rows as a file reader hands them over, from row `startRow` on (none
    // when there are fewer): -4 as above, naming the row by the source's
    // place; -1 when the source could not read them all (lastError() says why).
    long importRows(RowSource& source, long startRow = 1);
    // TAB text as rows of fields: lines end in LF or CR LF; a last empty line is no row.
    static QList<QStringList> splitTabText(const QString& text);

    // The text shown for a column in a row: its code table's display value,
    // else the value formatted with the column object's format. Null row: null.
    OptText displayText(long row, int column) const;

    QString lastError() const { return m_lastError; }
    // Bytes held for rows (for measuring the compact store).
    qint64 memoryUsage() const;

    // An expression parsed against this store's layout, kept for repeated
    // describe/evaluate calls (an export asks the same few for every row).
    // nullptr with *error when it cannot be read.
    std::shared_ptr<const Expression> parsedExpression(const QString& text, QString* error = nullptr) const;

    // For expressions and the painter: the raw rows of a buffer.
    const RowBuffer& buffer(BufferKind kind) const;

private:
    friend class DataStoreAccess;
    static constexpr long kAllRows = std::numeric_limits<long>::max();
    long loadRows(const QVariant* argument, long firstRows);
    long readRows(long limit);
    struct PendingRead;
    bool applyFilter();
    void setError(const QString& text);
    bool checkRow(long row) const { return row >= 1 && row <= rowCount(); }

    const Layout* m_layout = nullptr;
    Transaction* m_transaction = nullptr;
    RowArena m_arena;
    std::unique_ptr<PendingRead> m_pending;
    RowBuffer m_primary, m_filter, m_deleted;
    std::unique_ptr<Expression> m_filterExpression;
    QString m_filterText;
    long m_current = 0;
    quint32 m_nextOrdinal = 0;
    QString m_lastError;
    QString m_sourceName;
    mutable QHash<QString, std::shared_ptr<Expression>> m_parsed;
};

} // namespace pf::report
