#pragma once
// The step that the next-label command and the batch prints repeat: move the
// catalogue grid on (rowsPerStep clicks on main01's next-row command), read the
// new current product and load it into the window's label.
#include <QPointer>

class LabelWindow;

namespace labels {

enum class StepResult {
    Loaded,   // the label now shows the grid's new current product
    End,      // nothing further to load: the grid stayed on the product on show,
              // it has no current row, the row has no usable id, or a print failed
    Gone,     // the label window or main01 closed meanwhile
};

// With stopOnPrintFailure the step ends before moving the grid when the print
// that ran in its first yield failed (a batch run stops there).
StepResult nextLabelStep(const QPointer<LabelWindow>& w, int rowsPerStep,
                         bool stopOnPrintFailure = false);

} // namespace labels
