#include "labels/print/label_load.h"

#include "app/globals.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/events.h"

namespace labels {

bool alive(const QPointer<LabelWindow>& w)
{
    return w && w->isOpen() && productCursor();
}

bool yieldAlive(const QPointer<LabelWindow>& w)
{
    pf::yield();
    return alive(w);
}

bool loadProduct(const QPointer<LabelWindow>& w, qint64 id)
{
    if (!yieldAlive(w))
        return false;
    w->takeProduct(pf::OptInt(id));
    if (!yieldAlive(w))
        return false;
    w->dw_1->setTransObject(sqlca);
    if (!yieldAlive(w))
        return false;
    w->dw_1->retrieve(QVariant(id));
    if (!yieldAlive(w))
        return false;
    w->dw_1->setFocus();
    if (!yieldAlive(w))
        return false;
    w->dw_1->setRedraw(true);
    return yieldAlive(w);
}

void showProductNow(LabelWindow& w, const pf::OptInt& id)
{
    w.takeProduct(id);
    w.dw_1->setTransObject(sqlca);
    w.retrieveOwnProduct();
}

} // namespace labels
