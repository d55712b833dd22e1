#pragma once
// Every command a label window's buttons run, each a function of the window,
// so that a window's command table reads one button a line:
//     {"cb_10", labels::on(this, labels::editMode)},
#include "labels/print/label_print.h"
#include "labels/style/label_style.h"

class LabelWindow;

namespace labels {

void layoutSaveCommand(LabelWindow& w);   // "保存调整格式": over the window's layout file
void closeCommand(LabelWindow& w);        // "退出"
void batchPrintEveryRow(LabelWindow& w);        // "批打"
void batchPrintEverySecondRow(LabelWindow& w);  // "批打" of the price-reduction labels

} // namespace labels
