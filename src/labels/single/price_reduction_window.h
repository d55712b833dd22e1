#pragma once
// The price-reduction label windows (w_105, w_106, w_112): the product id is
// kept hidden in st_1, the picked object is display-only, the catalogue row
// number stands in st_2, and every weight and alignment command reloads the
// label. One control set serves all three: w_106's places, w_105's own places
// as a variant, and w_112 without the next-label button.
#include "labels/single/single_label_base.h"

namespace labels {

enum class PriceReductionVariant { Large /*w_105*/, Medium /*w_106*/, Small /*w_112*/ };

// The control set of a price-reduction window in creation order, with places.
std::vector<pf::Placement> priceReductionControls(PriceReductionVariant v);

} // namespace labels

class PriceReductionWindow : public SingleLabelBase {
    Q_OBJECT
protected:
    using SingleLabelBase::SingleLabelBase;

    pf::ControlTable family() const override;
    pf::CommandTable ownCommands() override;
    QString rowNumberBoxName() const override { return QStringLiteral("st_2"); }
};
