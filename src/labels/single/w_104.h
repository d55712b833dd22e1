#pragma once
// The small label window: one product's small price label, restyled and printed.
#include "labels/single/single_label_window.h"

class W104 : public SingleLabelWindow {
    Q_OBJECT
public:
    W104();
};

extern QPointer<W104> w_104;
