#pragma once
// The column-label window with one label across.
#include "labels/column/column_label_window.h"

class W107 : public ColumnLabelWindow {
    Q_OBJECT
public:
    W107();
};

extern QPointer<W107> w_107;
