#pragma once
// The large label window: one product's large price label, restyled and printed.
#include "labels/single/single_label_window.h"

class W102 : public SingleLabelWindow {
    Q_OBJECT
public:
    W102();
};

extern QPointer<W102> w_102;
