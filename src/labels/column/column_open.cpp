#include "labels/column/column_open.h"

#include "app/globals.h"
#include "frame/frame.h"
#include "labels/column/column_label_window.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/message.h"

namespace labels {

namespace {

// The catalogue row number, and the batch count copied from it. Without the
// catalogue the boxes keep what they show.
void showRowNumber(ColumnLabelWindow& w)
{
    if (productCursor())
        w.st_2->setText(QString::number(productCursor()->currentRow()));
    w.sle_2->setText(w.st_2->text());
}

} // namespace

void columnLabelOpen(ColumnLabelWindow& w)
{
    pf::ReportView& dw = *w.dw_1;
    frame::loadLayout(dw, w.layoutKey());
    w.takeProduct(pf::message().stringParm);
    w.retrieveOwnProduct();
    dw.setFocus();
    dw.setRedraw(true);
    showRowNumber(w);

    // Without a layout there is no band height to show: the box keeps its
    // designed text.
    const QString height = dw.describe(QStringLiteral("datawindow.detail.height"));
    if (height != QLatin1String("!") && height != QLatin1String("?"))
        w.sle_3->setText(height);
}

void columnLabelShowProduct(ColumnLabelWindow& w, const pf::OptText& parm)
{
    w.dw_1->setTransObject(sqlca);
    w.takeProduct(parm);
    w.retrieveOwnProduct();
    showRowNumber(w);
}

} // namespace labels
