#include "catalogue/save_failure.h"

#include "platform/db/database_error.h"
#include "platform/db/transaction.h"
#include "platform/report/data/data_store.h"
#include "platform/report/data/sql_text.h"
#include "platform/report/view/report_view.h"

#include <QStringList>

namespace catalogue {

namespace {

// How the user knows a column; the product id is the "流水号" on every label.
QString columnLabel(const QString& column)
{
    return column.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0 ? QStringLiteral("流水号") : column;
}

bool isNewRow(pf::report::RowStatus s)
{
    return s == pf::report::RowStatus::New || s == pf::report::RowStatus::NewModified;
}

// The value of `column` that the save tried to write twice: a pending value
// that another row of the view holds too, or that the table holds already.
std::optional<QString> duplicateValue(const pf::ReportView& view, pf::Transaction& transaction,
                                      const QString& table, const QString& column)
{
    const pf::report::DataStore* data = view.data();
    const int index = data ? data->columnIndex(column) : -1;
    if (index < 0)
        return std::nullopt;
    QStringList all;
    std::vector<std::pair<QString, QVariant>> pending; // as shown, as stored
    for (long row = 1; row <= data->rowCount(); ++row) {
        const pf::OptText value = data->itemText(row, index);
        if (!value)
            continue;
        all << *value;
        if (isNewRow(data->rowStatus(row)) || data->columnModified(row, index))
            pending.emplace_back(*value, data->item(row, index));
    }
    const QString exists = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                               .arg(pf::report::quoteIdentifier(table), pf::report::quoteIdentifier(column));
    for (const auto& [shown, stored] : pending)
        if (all.count(shown) > 1 || transaction.selectSingle(exists, {stored}))
            return shown;
    return std::nullopt;
}

} // namespace

QString saveFailureText(const QString& databaseText, const pf::ReportView& view, pf::Transaction& transaction)
{
    const pf::DatabaseError error = pf::classifyDatabaseError(databaseText);
    QString what;
    if (error.kind == pf::DatabaseFailure::Duplicate) {
        const QString label = columnLabel(error.column);
        const std::optional<QString> value = duplicateValue(view, transaction, error.table, error.column);
        what = value ? QStringLiteral("%1 %2 已存在").arg(label, *value) : QStringLiteral("%1 已存在").arg(label);
    } else {
        what = pf::databaseFailureText(error.kind);
    }
    return what.isEmpty() ? databaseText : what + u'\n' + databaseText;
}

} // namespace catalogue
