#pragma once
// The column-label window with two labels across.
#include "labels/column/column_label_window.h"

class W108 : public ColumnLabelWindow {
    Q_OBJECT
public:
    W108();
};

extern QPointer<W108> w_108;
