#pragma once
// Preview, print, paper setup, next label and the batch prints of the label windows.
class LabelWindow;
class QString;
namespace pf { class ReportView; }

namespace labels {

void previewMode(LabelWindow& w);   // "预览模式" (shows p_1 where the window has one)
void editMode(LabelWindow& w);      // "编辑模式" (hides p_1 where the window has one)
void printLabel(LabelWindow& w);    // "打印": hides p_1 where the window has one, then prints
void plainPrint(LabelWindow& w);    // "打印" in the column-label windows: prints only
void paperSetup(LabelWindow& w);    // "纸张设定"
void nextLabel(LabelWindow& w);     // "下一张"
// "批打": rowsPerLabel is 1 for the batch print, 2 for the price-reduction batch print.
void batchPrint(LabelWindow& w, int rowsPerLabel);
// A single print, a next-label step and a batch are runs of the window, one
// at a time: a click on 下一张 or 批打 during a run is ignored. A click on 打印
// is ignored during a single print (it may wait for the print server) and
// during a batch (which prints each of its labels once); during a next-label
// step it is kept, and the label on show prints once the step ends.

// The same mode and print commands on a bare report view, for windows that are
// not label windows (the record editor). With layoutPicture the commands also
// show (preview) or hide (edit, print) the layout picture p_1.
void previewMode(pf::ReportView& view, bool layoutPicture);
void editMode(pf::ReportView& view, bool layoutPicture);
// Prints with the cancel dialog; a failed job says so in a message box, a
// cancelled one says nothing. False only when the job failed.
bool printView(pf::ReportView& view, bool hideLayoutPicture);
// The message of a failed print job.
void reportPrintFailure(QString reason);

} // namespace labels
