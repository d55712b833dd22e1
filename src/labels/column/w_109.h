#pragma once
// The column-label window with three labels across.
#include "labels/column/column_label_window.h"

class W109 : public ColumnLabelWindow {
    Q_OBJECT
public:
    W109();
};

extern QPointer<W109> w_109;
