/*
 * Gives the shared price-reduction window the small label's title, size and layout key, with the
 * places taken from the small control set.
 */
#include "labels/single/w_112.h"

QPointer<W112> w_112;

static labels::LabelWindowSetup setup112()
{
    labels::LabelWindowSetup s;
    s.title = QStringLiteral("小标签降价打印 d112");
    s.width = 3566;
    s.height = 2224;
    s.layoutKey = QStringLiteral("d112");
    s.allowance = 400;
    s.pictureStep = labels::PictureStep::AfterFocus;
    s.controls = labels::priceReductionControls(labels::PriceReductionVariant::Small);
    return s;
}

W112::W112() : PriceReductionWindow(QStringLiteral("w_112"), setup112()) {}
