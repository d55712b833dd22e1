#pragma once
// The object pick: a double-click on the label names the layout object under
// the pointer as the picked object (sle_1), which every style command reads.
#include <QString>

class LabelWindow;

namespace labels {

// The double-click handler: sle_1 := dwo. A double-click on no object (the
// view names the band, or nothing) leaves sle_1 as it was.
void objectPick(LabelWindow& w, const QString& dwo);

// True for the names the view gives empty band area: header, detail, summary,
// footer, header.N / trailer.N of a group, and "datawindow".
bool isBandName(const QString& name);

// Hook the pick onto the window's dw_1.
void attachObjectPick(LabelWindow& w);

} // namespace labels
