#pragma once
// The medium label window: one product's medium price label, restyled and printed.
#include "labels/single/single_label_window.h"

class W103 : public SingleLabelWindow {
    Q_OBJECT
public:
    W103();
};

extern QPointer<W103> w_103;
