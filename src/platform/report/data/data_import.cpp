// Import: rows of TAB-separated text or of a table of strings become new rows.
#include "platform/report/data/column_value.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"

namespace pf::report {

long DataStore::importText(const QString& text, long startRow)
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
    return importRows(rows, startRow);
}

long DataStore::importRows(const QList<QStringList>& rows, long startRow)
{
    if (!m_layout) {
        setError(QStringLiteral("没有加载报表格式。"));
        return -1;
    }
    if (startRow < 1 || startRow > rows.size()) {
        setError(QStringLiteral("起始行 %1 超出了要导入的 %2 行。").arg(startRow).arg(rows.size()));
        return -1;
    }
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
            if (!field.isEmpty() && !cellForColumn(columns[c], field, &cell)) {
                setError(QStringLiteral("第 %1 行：“%2”不是列 %3 可接受的值。")
                             .arg(r + 1)
                             .arg(field.left(80), columns[c].name));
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
