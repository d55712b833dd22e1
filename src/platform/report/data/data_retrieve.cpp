// Retrieve: run the layout's query with its argument bound and fill the
// primary buffer, reading the rows straight into the compact encoding.
#include "platform/report/data/data_store.h"
#include "platform/report/data/sql_text.h"
#include "platform/report/layout/layout.h"
#include "platform/db/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>

namespace pf::report {

long DataStore::retrieve() { return loadRows(nullptr); }

long DataStore::retrieve(const QVariant& argument) { return loadRows(&argument); }

long DataStore::loadRows(const QVariant* argument)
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
    if (!markers.isEmpty()) {
        if (!argument) {
            setError(QStringLiteral("读取数据缺少参数 :%1。").arg(markers.first()));
            return -1;
        }
        const auto& args = m_layout->table.arguments;
        const bool numeric = !args.isEmpty() && args.first().type == ArgumentType::Number;
        for (const QString& name : markers) {
            if (!args.isEmpty() && name.compare(args.first().name, Qt::CaseInsensitive) != 0) {
                setError(QStringLiteral("查询语句中的参数 :%1 没有定义。").arg(name));
                return -1;
            }
        }
        if (numeric) {
            const OptNumber n = variantToNumber(*argument);
            if (!n) return 0;
            bound = *n == qint64(*n) ? QVariant(qint64(*n)) : QVariant(*n);
        } else {
            bound = argument->toString();
        }
    }

    QSqlQuery query(m_transaction->database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        setError(query.lastError().text());
        return -1;
    }
    for (qsizetype i = 0; i < markers.size(); ++i) query.addBindValue(bound);
    if (!query.exec()) {
        setError(query.lastError().text());
        return -1;
    }
    const int columns = columnCount();
    const int fields = std::min(columns, int(query.record().count()));
    codec::RowEncoder scratch;
    quint32 ordinal = 0;
    while (query.next()) {
        scratch.clear();
        for (int i = 0; i < fields; ++i) scratch.put(query.value(i));
        for (int i = fields; i < columns; ++i) scratch.put(QVariant());
        quint8* block = m_arena.allocate(scratch.size());
        std::memcpy(block, scratch.data(), scratch.size());
        m_primary.emplace_back(block, ordinal++, RowStatus::NotModified);
    }
    if (query.lastError().isValid()) {
        const QString error = query.lastError().text();
        resetAll();
        setError(error);
        return -1;
    }
    query.finish();
    m_nextOrdinal = ordinal;
    m_primary.shrink_to_fit();
    applyFilter();
    m_current = m_primary.empty() ? 0 : 1;
    return rowCount();
}

} // namespace pf::report
