#include "labels/single/single_label_open.h"
#include "app/globals.h"
#include "frame/frame.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/message.h"

namespace labels {

namespace {

// The window's own id, read as a full 64-bit number: an id above 32,767 opens
// its own product, never a wrapped one. No id retrieves no rows.
void retrieveProduct(LabelWindow& w)
{
    const pf::OptInt id = w.productId();
    w.dw_1->retrieve(id ? QVariant(*id) : QVariant());
}

void showRow(pf::StaticText* rowBox)
{
    // Without the catalogue the box keeps what it shows.
    if (rowBox && productCursor())
        rowBox->setText(QString::number(productCursor()->currentRow()));
}

} // namespace

void singleLabelOpen(LabelWindow& w, const QString& layoutKey, pf::StaticText* rowBox,
                     PictureStep pictureStep)
{
    const QString psrpath = frame::layoutLookup(layoutKey);
    pf::ReportView& dw = *w.dw_1;

    dw.setRedraw(false);
    dw.setDataObject(psrpath);
    dw.setTransObject(sqlca);

    // st_1 keeps the window's own product: every later reload retrieves with it.
    w.takeProduct(pf::message().stringParm);
    retrieveProduct(w);

    const auto hidePicture = [&dw] { dw.modify(QStringLiteral("p_1.visible= 0")); };
    if (pictureStep == PictureStep::BeforeFocus) {
        hidePicture();
        dw.setFocus();
    } else {
        dw.setFocus();
        hidePicture();
    }
    dw.setRedraw(true);
    showRow(rowBox);
}

void singleLabelShowProduct(LabelWindow& w, const pf::OptText& parm, pf::StaticText* rowBox)
{
    w.dw_1->setTransObject(sqlca);
    w.takeProduct(parm);
    retrieveProduct(w);
    showRow(rowBox);
}

} // namespace labels
