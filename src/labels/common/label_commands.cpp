#include "labels/common/label_commands.h"

#include "frame/frame.h"
#include "labels/common/label_window.h"

namespace labels {

void layoutSaveCommand(LabelWindow& w) { frame::layoutSave(w.dw_1, w.layoutKey()); }

void closeCommand(LabelWindow& w) { frame::closeCommand(w); }

void batchPrintEveryRow(LabelWindow& w) { batchPrint(w, 1); }

// Each further label takes every second catalogue row.
void batchPrintEverySecondRow(LabelWindow& w) { batchPrint(w, 2); }

} // namespace labels
