#pragma once
// The medium price-reduction label window.
#include "labels/single/price_reduction_window.h"

class W106 : public PriceReductionWindow {
    Q_OBJECT
public:
    W106();
};

extern QPointer<W106> w_106;
