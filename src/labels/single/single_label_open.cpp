#include "labels/single/single_label_open.h"
#include "app/globals.h"
#include "frame/frame.h"
#include "labels/common/label_window.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/message.h"

namespace labels {

namespace {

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
    pf::ReportView& dw = *w.dw_1;
    frame::loadLayout(dw, layoutKey);

    // st_1 keeps the window's own product: every later reload retrieves with it.
    w.takeProduct(pf::message().stringParm);
    w.retrieveOwnProduct();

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
    w.retrieveOwnProduct();
    showRow(rowBox);
}

} // namespace labels
