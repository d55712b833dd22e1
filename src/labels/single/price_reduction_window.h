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
std::vector<std::pair<const char*, Place>> priceReductionControls(PriceReductionVariant v);

} // namespace labels

class PriceReductionWindow : public SingleLabelBase {
    Q_OBJECT
public:
    pf::StaticText* rowNumberBox() const override { return st_2; }

    pf::CommandButton *cb_18 = nullptr, *cb_8 = nullptr, *cb_7 = nullptr, *cb_17 = nullptr,
                      *cb_16 = nullptr, *cb_11 = nullptr, *cb_12 = nullptr, *cb_13 = nullptr,
                      *cb_14 = nullptr, *cb_15 = nullptr, *cb_9 = nullptr, *cb_10 = nullptr,
                      *cb_5 = nullptr, *cb_3 = nullptr, *cb_2 = nullptr, *cb_4 = nullptr,
                      *cb_6 = nullptr, *cb_1 = nullptr;
    pf::StaticText *st_6 = nullptr, *st_2 = nullptr, *st_5 = nullptr, *st_4 = nullptr,
                   *st_3 = nullptr;

protected:
    using SingleLabelBase::SingleLabelBase;

    void createControl(const QString& name, const labels::Place& p) override;
    void wireCommands() override;
};
