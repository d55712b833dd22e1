#include "catalogue/f_getsum.h"

#include "app/globals.h"
#include "platform/core/values.h"

qint32 f_getsum()
{
    qint32 aac = 0;
    if (!sqlca)
        return aac;
    const std::optional<QVariant> count = sqlca->selectSingle("SELECT count ( ba001.id ) FROM ba001 ");
    if (sqlca->SQLCode != 0 || !count)
        return aac;
    const pf::OptNumber n = pf::variantToNumber(*count);
    if (n && *n >= 0 && *n <= 2147483647.0)
        aac = static_cast<qint32>(*n);
    return aac;
}
