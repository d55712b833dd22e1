/*
 * Describes a four-across window on layout d110.
 */
#include "labels/column/w_110.h"

QPointer<W110> w_110;

static labels::ColumnWindowSetup setup110()
{
    labels::ColumnWindowSetup s;
    s.title = QStringLiteral("四列标打印 d110");
    s.width = 3589;
    s.layoutKey = QStringLiteral("d110");
    s.bandHeightText = QStringLiteral("550");
    s.bandHeightCaption = QStringLiteral("单联高度");
    s.sheet = labels::Sheet::Four;
    // These override the Sheet::Four places, which w_111 uses unchanged; names must match the
    // final control names.
    s.ownPlaces = {{"cb_19", 3122, 144}, {"cb_18", 2830, 144}};
    return s;
}

W110::W110() : ColumnLabelWindow(QStringLiteral("w_110"), setup110()) {}
