#pragma once
// The one-across label window: a sheet of labels, one per row, with a text
// filter on the category and a band height box in place of the lock, unlock,
// rotate and next-label tools. Its batch print, batch count and row number
// exist but stay hidden.
#include "labels/common/label_window.h"

class W107 : public LabelWindow {
    Q_OBJECT
public:
    W107();
    void create() override;
    void resize() override;

    pf::CommandButton* cb_9 = nullptr;      // "查"
    pf::SingleLineEdit* sle_tt4 = nullptr;  // the filter text
    pf::CommandButton *cb_16 = nullptr, *cb_15 = nullptr, *cb_14 = nullptr, *cb_13 = nullptr,
                      *cb_12 = nullptr, *cb_11 = nullptr, *cb_8 = nullptr, *cb_10 = nullptr;
    pf::SingleLineEdit* sle_3 = nullptr;    // band height
    pf::CommandButton* cb_7 = nullptr;      // "五连高度"
    pf::StaticText *st_6 = nullptr, *st_2 = nullptr, *st_5 = nullptr;
    pf::CommandButton *cb_5 = nullptr, *cb_3 = nullptr;
    pf::StaticText *st_4 = nullptr, *st_3 = nullptr;
    pf::CommandButton *cb_2 = nullptr, *cb_4 = nullptr, *cb_6 = nullptr, *cb_1 = nullptr;

    static constexpr int kRefitAllowance = 400;
};

extern QPointer<W107> w_107;
