/*
 * Reads product ids from grid rows, finds a row by its id and turns an id into parameter text.
 */
#include "catalogue/product_id.h"

#include "platform/report/view/report_view.h"

namespace catalogue {

namespace {
const QString kId = QStringLiteral("id");
}

ProductIdParm productIdParm(const pf::OptNumber& id)
{
    // A null id is still readable; only a number that cannot be converted is not.
    if (!id)
        return {true, std::nullopt};
    const pf::OptInt whole = pf::truncateToInteger(id);
    if (!whole)
        return {false, std::nullopt};
    // For example, 12.7 gives the text 12.
    return {true, QString::number(*whole)};
}

pf::OptInt productIdAt(const pf::ReportView& grid, long row)
{
    if (row < 1)
        return std::nullopt;
    return grid.getItemInteger(row, kId);
}

long rowOfProduct(const pf::ReportView& grid, qint64 id)
{
    const long rows = grid.rowCount();
    for (long row = 1; row <= rows; ++row)
        if (grid.getItemInteger(row, kId) == id)
            return row;
    // Rows count from 1, so 0 can mean not found.
    return 0;
}

} // namespace catalogue
