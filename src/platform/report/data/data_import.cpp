// Import: rows of TAB-separated text or of a table of strings become new rows.
#include "platform/core/row_source.h"
#include "platform/report/data/column_value.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pf::report {

namespace {
// Ids and other whole-number columns keep their value exactly only up to 2^53.
constexpr double kLargestExactWhole = 9007199254740991.0;

// Why a number does not fit its column; empty when it fits.
QString misfit(const TableColumn& column, double n)
{
    if (column.type == ColumnType::Long) {
        if (n != std::trunc(n)) return QStringLiteral("不是整数");
        if (std::fabs(n) > kLargestExactWhole) return QStringLiteral("位数太多");
    }
    return {};
}

// Writes a field's value in its column's form; why it does not fit when it
// does not. Texts go straight into the row (the most fields by far).
QString putField(codec::RowEncoder& encoder, const TableColumn& column, QStringView field)
{
    if (field.isEmpty()) {
        encoder.putNull();
        return {};
    }
    if (!column.isNumeric()) {
        if (column.type == ColumnType::Char && column.length > 0 && field.size() > column.length)
            return QStringLiteral("超过 %1 个字符").arg(column.length);
        encoder.putText(field.utf16(), size_t(field.size()));
        return {};
    }
    Cell cell;
    if (!cellForColumn(column, field, &cell)) return QStringLiteral("不是数字");
    if (QString why = cell.isNumber() ? misfit(column, cell.number()) : QString(); !why.isEmpty()) return why;
    encoder.putCell(cell);
    return {};
}

// A column as the user sees it: its heading, with its name when they differ.
QString columnTitle(const Layout& layout, const TableColumn& column)
{
    const LayoutObject* heading = layout.findObject(QString(column.name + QStringLiteral("_t")));
    if (!heading || heading->text.isEmpty() || heading->text == column.name) return column.name;
    return QStringLiteral("%1（%2）").arg(heading->text, column.name);
}

QString linePlace(qsizetype index) { return QStringLiteral("第 %1 行").arg(index + 1); }

// The rows of a table of strings, for the imports that hold them all already.
class ListRows : public RowSource {
public:
    ListRows(const QList<QStringList>& rows, const DataStore::PlaceName& placeOf) : m_rows(rows), m_placeOf(placeOf) {}
    bool next(std::vector<QStringView>& fields) override
    {
        if (++m_index >= m_rows.size()) return false;
        const QStringList& row = m_rows[m_index];
        fields.assign(row.begin(), row.end());
        return true;
    }
    QString place() const override { return m_placeOf ? m_placeOf(m_index) : linePlace(m_index); }

private:
    const QList<QStringList>& m_rows;
    const DataStore::PlaceName& m_placeOf;
    qsizetype m_index = -1;
};
} // namespace

long DataStore::importText(const QString& text, long startRow)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    return importRows(splitTabText(text), startRow);
}

QList<QStringList> DataStore::splitTabText(const QString& text)
{
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n');
    const qsizetype count = (!lines.isEmpty() && lines.last().isEmpty()) ? lines.size() - 1 : lines.size();
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        rows.append(line.split(u'\t'));
    }
    return rows;
}

long DataStore::importRows(const QList<QStringList>& rows, long startRow, const PlaceName& placeOf)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    if (startRow < 1 || startRow > rows.size()) {
        setError(QStringLiteral("起始行 %1 超出了要导入的 %2 行。").arg(startRow).arg(rows.size()));
        return -1;
    }
    ListRows source(rows, placeOf);
    return importRows(source, startRow);
}

long DataStore::importRows(RowSource& source, long startRow)
{
    completeRetrieve(); // the rest of a retrieve in steps first
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    const auto& columns = m_layout->table.columns;
    // One bad value imports nothing: the rows go in at the end, in their
    // compact form and an arena of their own, and leave again on a failure;
    // the arena joins the store's when all of them are in.
    const size_t before = m_primary.size();
    const quint32 firstOrdinal = m_nextOrdinal;
    const auto dropImported = [&] {
        m_primary.erase(m_primary.begin() + qsizetype(before), m_primary.end());
        m_nextOrdinal = firstOrdinal;
    };
    RowArena arena;
    codec::RowEncoder encoder;
    std::vector<QStringView> fields;
    for (long index = 1; source.next(fields); ++index) {
        if (index < startRow) continue;
        // A row with nothing in it is no product: the sheets and texts of every
        // writer hold such rows between and after their products.
        if (std::all_of(fields.begin(), fields.end(), [](QStringView f) { return f.isEmpty(); })) continue;
        encoder.clear();
        for (int c = 0; c < columns.size(); ++c) {
            const QStringView field = c < int(fields.size()) ? fields[size_t(c)] : QStringView();
            const QString why = putField(encoder, columns[c], field);
            if (!why.isEmpty()) {
                dropImported();
                setError(QStringLiteral("%1：列 %2 的值“%3”%4。")
                             .arg(source.place(), columnTitle(*m_layout, columns[c]), field.left(80), why));
                return -4;
            }
        }
        quint8* block = arena.allocate(encoder.size());
        std::memcpy(block, encoder.data(), encoder.size());
        m_primary.emplace_back(block, m_nextOrdinal++, RowStatus::NewModified);
    }
    if (const QString failure = source.failure(); !failure.isEmpty()) {
        dropImported();
        setError(failure);
        return -1;
    }
    m_arena.takeOver(arena);
    if (m_current == 0 && !m_primary.empty()) m_current = 1;
    return long(m_primary.size() - before);
}

} // namespace pf::report
