#include "labels/single/single_label_open.h"
#include "app/globals.h"
#include "catalogue/main01.h"
#include "frame/frame.h"
#include "labels/common/label_window.h"
#include "platform/runtime/message.h"

namespace labels {

namespace {

// The id is read as a full 64-bit number: an id above 32,767 opens its own
// product, never a wrapped one. A missing id retrieves no rows.
void retrieveProduct(pf::ReportView& dw, const pf::OptText& parm)
{
    const pf::OptInt id = pf::textToInteger(parm);
    dw.retrieve(id ? QVariant(*id) : QVariant());
}

void showIdAndRow(LabelWindow& w, const pf::OptText& parm, pf::StaticText* rowBox)
{
    // st_1 keeps the window's own product: every later reload retrieves with it.
    w.st_1->setText(parm.value_or(QString()));

    if (rowBox && main01 && main01->dw_1)
        rowBox->setText(QString::number(main01->dw_1->getRow()));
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

    const pf::OptText parm = pf::message().stringParm;
    retrieveProduct(dw, parm);

    const auto hidePicture = [&dw] { dw.modify(QStringLiteral("p_1.visible= 0")); };
    if (pictureStep == PictureStep::BeforeFocus) {
        hidePicture();
        dw.setFocus();
    } else {
        dw.setFocus();
        hidePicture();
    }
    dw.setRedraw(true);

    showIdAndRow(w, parm, rowBox);
}

void singleLabelShowProduct(LabelWindow& w, const pf::OptText& parm, pf::StaticText* rowBox)
{
    pf::ReportView& dw = *w.dw_1;
    dw.setTransObject(sqlca);
    retrieveProduct(dw, parm);
    showIdAndRow(w, parm, rowBox);
}

} // namespace labels
