#include "catalogue/product_id.h"

namespace catalogue {

ProductIdParm productIdParm(const pf::OptNumber& id)
{
    if (!id)
        return {true, std::nullopt};
    const pf::OptInt whole = pf::truncateToInteger(id);
    if (!whole)
        return {false, std::nullopt};
    return {true, QString::number(*whole)};
}

} // namespace catalogue
