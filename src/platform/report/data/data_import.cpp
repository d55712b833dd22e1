// Import: rows of TAB-separated text or of a table of strings become new rows.
#include "platform/report/data/column_value.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"

#include <cmath>

namespace pf::report {

namespace {
// Ids and other whole-number columns keep their value exactly only up to 2^53.
constexpr double kLargestExactWhole = 9007199254740991.0;

// Why a converted value does not fit its column; empty when it fits.
QString misfit(const TableColumn& column, const Cell& cell)
{
    if (column.type == ColumnType::Long && cell.isNumber()) {
        const double n = cell.number();
        if (n != std::trunc(n)) return QStringLiteral("不是整数");
        if (std::fabs(n) > kLargestExactWhole) return QStringLiteral("位数太多");
    }
    if (column.type == ColumnType::Char && column.length > 0 && cell.kind == Cell::Kind::Text
        && cell.text.size() > column.length)
        return QStringLiteral("超过 %1 个字符").arg(column.length);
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
    const PlaceName& place = placeOf ? placeOf : PlaceName(linePlace);
    const auto& columns = m_layout->table.columns;
    // Convert everything first: one bad value imports nothing.
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(rows.size() - startRow + 1));
    for (qsizetype r = startRow - 1; r < rows.size(); ++r) {
        const QStringList& fields = rows[r];
        QByteArray out;
        for (int c = 0; c < columns.size(); ++c) {
            Cell cell;
            const QString field = c < fields.size() ? fields[c] : QString();
            if (field.isEmpty()) {
                codec::appendCell(out, cell);
                continue;
            }
            QString why;
            if (!cellForColumn(columns[c], field, &cell))
                why = QStringLiteral("不是数字");
            else
                why = misfit(columns[c], cell);
            if (!why.isEmpty()) {
                setError(QStringLiteral("%1：列 %2 的值“%3”%4。")
                             .arg(place(r), columnTitle(*m_layout, columns[c]), field.left(80), why));
                return -4;
            }
            codec::appendCell(out, cell);
        }
        encoded.push_back(std::move(out));
    }
    for (const QByteArray& data : encoded) {
        Row row(nullptr, m_nextOrdinal++, RowStatus::NewModified);
        row.setData(data);
        m_primary.push_back(std::move(row));
    }
    if (m_current == 0 && !m_primary.empty()) m_current = 1;
    return long(encoded.size());
}

} // namespace pf::report
