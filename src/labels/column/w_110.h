#pragma once
// The column-label window with four labels across.
#include "labels/column/column_label_window.h"

class W110 : public ColumnLabelWindow {
    Q_OBJECT
public:
    W110();
};

extern QPointer<W110> w_110;
