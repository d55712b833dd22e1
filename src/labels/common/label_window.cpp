#include "labels/common/label_window.h"

pf::OptInt LabelWindow::productId() const
{
    if (!st_1)
        return std::nullopt;
    bool ok = false;
    const qint64 id = st_1->text().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}
