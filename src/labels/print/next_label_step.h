#pragma once
// The next-label command's step: move the catalogue grid on a row (a click on
// main01's next-row command), read the new current product and load it into
// the window's label. Nothing is loaded when the grid has no current row, the
// row has no usable id, or the grid stayed on the product the label shows; the
// step ends early when the window or main01 closes meanwhile.
#include <QPointer>

class LabelWindow;

namespace labels {

void nextLabelStep(const QPointer<LabelWindow>& w);

} // namespace labels
