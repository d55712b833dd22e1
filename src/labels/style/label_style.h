#pragma once
// The style commands on the picked object (sle_1) of a label window. A command
// changes the layout only when sle_1 names exactly one object of it; any other
// text (empty, blanks, an unknown name, a name carrying a further assignment)
// changes nothing. Which commands reload the label afterwards is the window's
// data (LabelWindow::reloadAfterWeight, reloadAfterAlignment).
#include <QString>

class LabelWindow;
namespace pf { class ReportView; }

namespace labels {

// Retrieve the label again with the window's own product id (st_1), then focus it.
void labelReload(LabelWindow& w);

void colourCommand(LabelWindow& w);   // "颜色"
void fontCommand(LabelWindow& w);     // "设置字体"
void boldCommand(LabelWindow& w);     // "粗体"
void normalCommand(LabelWindow& w);   // "细体"
void leftCommand(LabelWindow& w);     // "左"
void centreCommand(LabelWindow& w);   // "中"
void rightCommand(LabelWindow& w);    // "右"
void rotateCommand(LabelWindow& w);   // "反转180度"
void lockCommand(LabelWindow& w);     // "锁定"
void unlockCommand(LabelWindow& w);   // "解锁"

// True when `name` is exactly the name of one object of the view's layout.
bool namesOneObject(const pf::ReportView& view, const QString& name);

// The colour number of one of the six colour names, or -1 for any other text.
qint64 colourNumber(const QString& name);

} // namespace labels
