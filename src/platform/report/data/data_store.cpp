/*
 * Keeps a report's rows in three buffers and moves whole rows between them: deleting sends a row
 * to the delete buffer, and filtering redistributes rows between primary and filter. Row numbers
 * are positions in the primary buffer and shift with such moves, while a row's ordinal records its
 * place in the retrieved order so that filtering can restore it. Cell reads decode one column from
 * the row's encoded block, and writes replace the block after keeping the original for the update.
 * Operations that need the whole result, such as inserting or filtering, first finish a retrieve
 * still in progress.
 */
#include "platform/report/data/data_store.h"
#include "platform/report/data/pending_read.h"

#include <cmath>
#include "platform/report/data/column_value.h"
#include "platform/report/data/display_format.h"
#include "platform/report/data/expression.h"
#include "platform/report/layout/layout.h"

#include <algorithm>

namespace pf::report {

DataStore::DataStore() = default;
DataStore::~DataStore() = default;

// Cached expressions and the filter were parsed against the old layout, so they go together with
// the rows.
void DataStore::setLayout(const Layout* layout)
{
    resetAll();
    m_layout = layout;
    m_parsed.clear();
    m_filterExpression.reset();
    m_filterText.clear();
}

int DataStore::columnCount() const { return m_layout ? int(m_layout->table.columns.size()) : 0; }

int DataStore::columnIndex(QStringView name) const { return m_layout ? m_layout->columnIndex(name) : -1; }

// Rows go before the arena because retrieved rows point into its blocks. The layout, the filter
// expression and the last error survive, which is how a new retrieve comes to apply the filter in
// force.
int DataStore::resetAll()
{
    m_pending.reset();
    m_primary.clear();
    m_filter.clear();
    m_deleted.clear();
    m_arena.clear();
    m_current = 0;
    m_nextOrdinal = 0;
    return 1;
}

void DataStore::setError(const QString& text) { m_lastError = text; }

const RowBuffer& DataStore::buffer(BufferKind kind) const
{
    switch (kind) {
    case BufferKind::Filter: return m_filter;
    case BufferKind::Delete: return m_deleted;
    case BufferKind::Primary: break;
    }
    return m_primary;
}

int DataStore::setCurrentRow(long row)
{
    if (!checkRow(row)) return -1;
    m_current = row;
    return 1;
}

long DataStore::nextRow()
{
    // From 0, with rows present, this moves to row 1.
    if (m_current < rowCount()) ++m_current;
    return m_current;
}

long DataStore::priorRow()
{
    // Stops at row 1, and leaves 0 as it is.
    if (m_current > 1) --m_current;
    return m_current;
}

long DataStore::insertRow(long before)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (!m_layout || before < 0 || before > rowCount()) return -1;
    QByteArray empty(columnCount(), char(0)); // every cell null
    Row row(nullptr, 0, RowStatus::New);
    row.setData(empty);
    if (before == 0) {
        row.setOrdinal(m_nextOrdinal++);
        m_primary.push_back(std::move(row));
        return rowCount();
    }
    // Sorts before the row it was inserted in front of when the filter regroups rows.
    row.setOrdinal(m_primary[size_t(before - 1)].ordinal());
    m_primary.insert(m_primary.begin() + (before - 1), std::move(row));
    // With row 3 current, an insert before row 3 makes it row 4, and m_current follows to 4.
    if (m_current >= before) ++m_current; // stay on the same row
    return before;
}

int DataStore::deleteRow(long row)
{
    if (!checkRow(row)) return -1;
    // The whole row moves, with its status and original values, because update() needs both to
    // decide on a DELETE and build its WHERE.
    m_deleted.push_back(std::move(m_primary[size_t(row - 1)]));
    m_primary.erase(m_primary.begin() + (row - 1));
    // The current row stays on the same row when an earlier one goes; when the
    // current row itself goes, the row that took its place becomes current.
    if (m_current > row) --m_current;
    // Deleting the last row of 5 while it is current gives min(5, 4) = 4; deleting the only row
    // gives 0.
    m_current = std::min(m_current, rowCount());
    return 1;
}

QVariant DataStore::item(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return {};
    return codec::decode(m_primary[size_t(row - 1)].data(), column).toVariant();
}

OptText DataStore::itemText(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return std::nullopt;
    const Cell c = codec::decode(m_primary[size_t(row - 1)].data(), column);
    if (c.isNull()) return std::nullopt;
    if (c.kind == Cell::Kind::Integer) return QString::number(c.integer);   // exactly, beyond 2^53 too
    if (c.isNumber()) return numberToText(c.number());
    return c.text;
}

OptNumber DataStore::itemNumber(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return std::nullopt;
    const Cell c = codec::decode(m_primary[size_t(row - 1)].data(), column);
    if (c.isNumber()) return c.number();
    // Text counts as a number when all of it, apart from outer blanks, parses as one: " 12.5 "
    // gives 12.5 and "12 kg" gives null.
    if (c.kind == Cell::Kind::Text) {
        bool ok = false;
        const double v = c.text.trimmed().toDouble(&ok);
        if (ok) return v;
    }
    return std::nullopt;
}

OptInt DataStore::itemInteger(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return std::nullopt;
    const Cell c = codec::decode(m_primary[size_t(row - 1)].data(), column);
    switch (c.kind) {
    case Cell::Kind::Integer: return c.integer;
    case Cell::Kind::Real:
        // 2.5 gives null and 3.0 goes on to become 3. NaN differs from itself, so it gives null
        // too.
        if (c.real != std::trunc(c.real)) return std::nullopt;
        return truncateToInteger(c.real);
    case Cell::Kind::Text: return textToInteger(c.text);
    case Cell::Kind::Null: break;
    }
    return std::nullopt;
}

// Converts the value to the column's type before anything is touched, so a refused value leaves
// the row, its status and its change marks as they were.
int DataStore::setItem(long row, int column, const QVariant& value)
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return -1;
    Cell cell;
    if (!cellForColumn(m_layout->table.columns[column], value, &cell)) {
        setError(QStringLiteral("“%1”不是列 %2 可接受的值。")
                     .arg(value.toString().left(80), m_layout->table.columns[column].name));
        return -1;
    }
    Row& r = m_primary[size_t(row - 1)];
    const int columns = columnCount();
    // Must come before setData: the update builds its WHERE from changes->original, which has to
    // hold the values from before the edit.
    RowChanges& changes = r.ensureChanges(columns);
    r.setData(codec::replaceCell(r.data(), columns, column, cell));
    changes.modified[size_t(column)] = true;
    // Only the two unedited statuses move on; a row already edited keeps its status. Storing an
    // equal value counts as a change too, since nothing compares old and new.
    if (r.status() == RowStatus::NotModified) r.setStatus(RowStatus::DataModified);
    else if (r.status() == RowStatus::New) r.setStatus(RowStatus::NewModified);
    return 1;
}

RowStatus DataStore::rowStatus(long row, BufferKind buffer) const
{
    const RowBuffer& rows = this->buffer(buffer);
    // A row that does not exist also reports NotModified, so callers must check the range
    // themselves if the difference matters.
    if (row < 1 || row > long(rows.size())) return RowStatus::NotModified;
    return rows[size_t(row - 1)].status();
}

bool DataStore::columnModified(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return false;
    const RowChanges* changes = m_primary[size_t(row - 1)].changes();
    return changes && changes->modified[size_t(column)];
}

int DataStore::selectRow(long row, bool select)
{
    // Selecting everything includes rows not read yet, so they are fetched first.
    if (row == 0) completeRetrieve();
    if (row == 0) {
        for (auto& r : m_primary) r.setSelected(select);
        return 1;
    }
    if (!checkRow(row)) return -1;
    m_primary[size_t(row - 1)].setSelected(select);
    return 1;
}

bool DataStore::isSelected(long row) const { return checkRow(row) && m_primary[size_t(row - 1)].selected(); }

// Only stores the condition. Rows move when filter() is called or the next retrieve ends, and
// until then filterText() can differ from what the buffers show.
int DataStore::setFilter(const QString& expression)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (expression.trimmed().isEmpty()) {
        m_filterExpression.reset();
        m_filterText.clear();
        return 1;
    }
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    QString error;
    auto parsed = Expression::parse(expression, *m_layout, &error);
    if (!parsed) {
        setError(QStringLiteral("筛选条件“%1”有误：%2").arg(expression.left(200), error));
        return -1;
    }
    m_filterExpression = std::move(parsed);
    m_filterText = expression;
    return 1;
}

// Pools the primary and filter buffers, restores the original order and splits them again. With
// ordinals 0 and 2 in primary and 1 in filter, removing the condition yields 0, 1, 2. Deleted rows
// take no part.
bool DataStore::applyFilter()
{
    // Without a condition there is still work if an earlier filter set rows aside: they have to
    // come back.
    if (!m_filterExpression && m_filter.empty()) return true;
    RowBuffer all;
    all.reserve(m_primary.size() + m_filter.size());
    for (auto& r : m_primary) all.push_back(std::move(r));
    for (auto& r : m_filter) all.push_back(std::move(r));
    m_primary.clear();
    m_filter.clear();
    // Rows that share an ordinal, as an inserted row does with the one it was put in front of,
    // keep the order they were pooled in.
    std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.ordinal() < b.ordinal(); });
    for (auto& r : all) {
        if (!m_filterExpression || m_filterExpression->evaluate(*this, r).isTrue()) m_primary.push_back(std::move(r));
        else m_filter.push_back(std::move(r));
    }
    return true;
}

int DataStore::filter()
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (!applyFilter()) return -1;
    // The current row is kept by number, not by identity: row 8 with 3 rows left becomes 3, and 0
    // becomes 1 once there are rows.
    m_current = m_primary.empty() ? 0 : std::clamp(m_current, 1L, rowCount());
    return 1;
}

OptText DataStore::displayText(long row, int column) const
{
    if (!checkRow(row) || column < 0 || column >= columnCount()) return std::nullopt;
    return displayValue(m_layout, column, codec::decode(m_primary[size_t(row - 1)].data(), column));
}

// Looks the text up in a cache keyed by its exact spelling and parses it on a miss. Failures are
// not cached, so a bad text is parsed again each time. Without a layout the result is nullptr and
// *error is not set.
std::shared_ptr<const Expression> DataStore::parsedExpression(const QString& text, QString* error) const
{
    if (!m_layout) return nullptr;
    if (auto it = m_parsed.constFind(text); it != m_parsed.constEnd()) return *it;
    QString why;
    std::shared_ptr<Expression> parsed(Expression::parse(text, *m_layout, &why).release());
    if (!parsed) {
        if (error) *error = why;
        return nullptr;
    }
    // Bounds the cache by emptying it at 256 entries. Callers hold shared pointers, so expressions
    // already handed out stay valid.
    if (m_parsed.size() >= 256) m_parsed.clear();
    m_parsed.insert(text, parsed);
    return parsed;
}

qint64 DataStore::memoryUsage() const
{
    const int columns = columnCount();
    qint64 bytes = m_arena.bytesHeld();
    for (const RowBuffer* b : {&m_primary, &m_filter, &m_deleted}) {
        // Capacity rather than size, since spare slots in the vectors hold memory too.
        bytes += qint64(b->capacity() * sizeof(Row));
        for (const auto& r : *b) bytes += r.heapBytes(columns);
    }
    return bytes;
}

} // namespace pf::report
