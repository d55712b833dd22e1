/*
 * Describes a second four-across window, which differs from w_110 in title, layout d111 and the
 * unmoved select-all buttons.
 */
#include "labels/column/w_111.h"

QPointer<W111> w_111;

static labels::ColumnWindowSetup setup111()
{
    labels::ColumnWindowSetup s;
    s.title = QStringLiteral("四列标打印 d111");
    s.width = 3589;
    s.layoutKey = QStringLiteral("d111");
    s.bandHeightText = QStringLiteral("550");
    s.bandHeightCaption = QStringLiteral("单联高度");
    s.sheet = labels::Sheet::Four;
    return s;
}

W111::W111() : ColumnLabelWindow(QStringLiteral("w_111"), setup111()) {}
