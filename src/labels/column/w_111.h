#pragma once
// The column-label window with four labels across, a sheet of its own.
#include "labels/column/column_label_window.h"

class W111 : public ColumnLabelWindow {
    Q_OBJECT
public:
    W111();
};

extern QPointer<W111> w_111;
