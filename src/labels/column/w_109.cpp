/*
 * Describes the three-across window; button names, band button width and places stay at the
 * defaults of the setup and the table.
 */
#include "labels/column/w_109.h"

QPointer<W109> w_109;

static labels::ColumnWindowSetup setup109()
{
    labels::ColumnWindowSetup s;
    s.title = QStringLiteral("三列联标打印 d109");
    s.width = 3447;
    s.layoutKey = QStringLiteral("d109");
    s.bandHeightText = QStringLiteral("550");
    s.bandHeightCaption = QStringLiteral("单联高度");
    s.sheet = labels::Sheet::Three;
    return s;
}

W109::W109() : ColumnLabelWindow(QStringLiteral("w_109"), setup109()) {}
