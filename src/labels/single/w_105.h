#pragma once
// The large price-reduction label window.
#include "labels/single/price_reduction_window.h"

class W105 : public PriceReductionWindow {
    Q_OBJECT
public:
    W105();
};

extern QPointer<W105> w_105;
