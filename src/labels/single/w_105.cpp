#include "labels/single/w_105.h"

QPointer<W105> w_105;

static labels::LabelWindowSetup setup105()
{
    labels::LabelWindowSetup s;
    s.title = QStringLiteral("大标签降价打印 d105");
    s.width = 3831;
    s.height = 2224;
    s.layoutKey = QStringLiteral("d105");
    s.allowance = 400;
    // The large window hides the layout picture before the view takes the focus.
    s.pictureStep = labels::PictureStep::BeforeFocus;
    s.controls = labels::priceReductionControls(labels::PriceReductionVariant::Large);
    return s;
}

W105::W105() : PriceReductionWindow(QStringLiteral("w_105"), setup105()) {}
