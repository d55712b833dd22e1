#include "catalogue/product_id.h"

#include <cmath>

namespace catalogue {

ProductIdParm productIdParm(const pf::OptNumber& id)
{
    if (!id)
        return {true, std::nullopt};
    const double whole = std::trunc(*id);
    // 2^63 is exactly representable; anything at or beyond it has no 64-bit form.
    if (!std::isfinite(whole) || whole >= 9223372036854775808.0 || whole < -9223372036854775808.0)
        return {false, std::nullopt};
    return {true, QString::number(static_cast<qint64>(whole))};
}

} // namespace catalogue
