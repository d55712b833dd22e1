#pragma once
// The small price-reduction label window.
#include "labels/single/price_reduction_window.h"

class W112 : public PriceReductionWindow {
    Q_OBJECT
public:
    W112();
};

extern QPointer<W112> w_112;
