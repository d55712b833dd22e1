/*
 * Gives the shared price-reduction window its medium title, size and layout key, with the places
 * taken from the medium control set.
 */
#include "labels/single/w_106.h"

QPointer<W106> w_106;

static labels::LabelWindowSetup setup106()
{
    labels::LabelWindowSetup s;
    s.title = QStringLiteral("中标签降价打印 d106");
    s.width = 3776;
    s.height = 2224;
    s.layoutKey = QStringLiteral("d106");
    s.allowance = 400;
    s.pictureStep = labels::PictureStep::AfterFocus;
    s.controls = labels::priceReductionControls(labels::PriceReductionVariant::Medium);
    return s;
}

W106::W106() : PriceReductionWindow(QStringLiteral("w_106"), setup106()) {}
