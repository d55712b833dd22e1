/*
 * Describes the one-across window, whose Sheet::One setting also removes the line tools and adds
 * the Code EAN13 face.
 */
#include "labels/column/w_107.h"

QPointer<W107> w_107;

static labels::ColumnWindowSetup setup107()
{
    labels::ColumnWindowSetup s;
    s.title = QStringLiteral("一列标打印 d107");
    s.width = 3314;
    s.layoutKey = QStringLiteral("d107");
    s.bandHeightText = QStringLiteral("700");
    s.bandHeightCaption = QStringLiteral("五连高度");
    s.sheet = labels::Sheet::One;
    // Order is filter, bold, preview; here cb_9 filters.
    s.names = {"cb_9", "cb_11", "cb_8"};
    return s;
}

W107::W107() : ColumnLabelWindow(QStringLiteral("w_107"), setup107()) {}
