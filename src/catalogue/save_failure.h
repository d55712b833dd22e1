#pragma once
// The user's words for a save the database refused: what happened, in
// Chinese, then the database's own text as a detail line.
#include <QString>

namespace pf { class ReportView; class Transaction; }

namespace catalogue {

// `databaseText` is the reason the update or commit gave. The view is read
// (after the rollback) to name the value that already exists.
QString saveFailureText(const QString& databaseText, const pf::ReportView& view,
                        pf::Transaction& transaction);

} // namespace catalogue
