#pragma once
// The column-label windows' own commands: the text filter on s13, select all
// and none, the band height, and the line width with its pick.
#include <QString>

class ColumnLabelWindow;

namespace labels {

// "查": read the sheet again for the window's own product and keep the rows
// whose s13 contains the typed text, taken literally; an empty box shows
// every row.
void textFilter(ColumnLabelWindow& w);

// "全选" / "取消全选": highlight every row of the sheet, or none (on screen only).
void selectAllCommand(ColumnLabelWindow& w);
void selectNoneCommand(ColumnLabelWindow& w);

// The band height command: the detail band takes the whole number in sle_3.
// Anything else changes nothing and says what is wrong.
void bandHeightCommand(ColumnLabelWindow& w);
// A choice in the face list applies the fixed band height expression.
void bandHeightOnFontChoice(ColumnLabelWindow& w);

// The double-click on the sheet: the object the view names (the band's name on
// empty band area) becomes the picked object, its ends are kept in kd2/kd1
// and their distance shown in sle_4 (0 for anything that is no line).
void pickWithLineWidth(ColumnLabelWindow& w, const QString& dwo);
void attachPickWithLineWidth(ColumnLabelWindow& w);

// "设置宽度": the picked line's second end goes the width in sle_4 from its
// first. Changes nothing, and says why, unless sle_1 names one object and
// sle_4 holds a whole number.
void lineWidthCommand(ColumnLabelWindow& w);

// The filter expression that keeps the rows whose s13 contains `text` as it
// stands (quotes and tildes included); empty for an empty text.
QString s13FilterFor(const QString& text);

} // namespace labels
