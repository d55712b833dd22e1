#pragma once
// The large, medium and small label windows (w_102, w_103, w_104) share one set
// of controls: the product id shown after the red caption "流水号：", an
// editable picked-object box, the catalogue row number in st_prid. They differ
// in title, size, background, the creation order and places of their controls
// and in which style commands reload the label; each window gives those in a
// LabelWindowSetup.
#include "labels/single/single_label_base.h"

class SingleLabelWindow : public SingleLabelBase {
    Q_OBJECT
public:
    pf::StaticText* rowNumberBox() const override { return st_prid; }

    // Controls beside those of LabelWindow (dw_1, sle_1, sle_2, st_1, the lists).
    pf::CommandButton *cb_18 = nullptr, *cb_17 = nullptr, *cb_8 = nullptr, *cb_7 = nullptr,
                      *cb_16 = nullptr, *cb_5 = nullptr, *cb_15 = nullptr, *cb_14 = nullptr,
                      *cb_13 = nullptr, *cb_12 = nullptr, *cb_11 = nullptr, *cb_3 = nullptr,
                      *cb_9 = nullptr, *cb_10 = nullptr, *cb_2 = nullptr, *cb_4 = nullptr,
                      *cb_6 = nullptr, *cb_1 = nullptr;
    pf::StaticText *st_7 = nullptr, *st_prid = nullptr, *st_5 = nullptr, *st_4 = nullptr,
                   *st_3 = nullptr, *st_2 = nullptr;

protected:
    using SingleLabelBase::SingleLabelBase;

    void createControl(const QString& name, const labels::Place& p) override;
    void wireCommands() override;
};
