/*
 * Describes the two-across window, with a wider band height button than the default 398.
 */
#include "labels/column/w_108.h"

QPointer<W108> w_108;

static labels::ColumnWindowSetup setup108()
{
    labels::ColumnWindowSetup s;
    s.title = QStringLiteral("二列联标打印 d108");
    s.width = 3717;
    s.layoutKey = QStringLiteral("d108");
    s.bandHeightText = QStringLiteral("1000");
    s.bandHeightCaption = QStringLiteral("单连高度");
    s.bandButtonWidth = 430;
    s.sheet = labels::Sheet::Two;
    // Order is filter, bold, preview, so cb_9 is bold here, not preview.
    s.names = {"cb_17", "cb_9", "cb_11"};
    return s;
}

W108::W108() : ColumnLabelWindow(QStringLiteral("w_108"), setup108()) {}
