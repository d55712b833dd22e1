#pragma once
// A batch's labels on their way to the printer: one print job each, and for
// each job the catalogue row and the product it was printed for, so that a
// batch whose printer stops taking its labels can name the first label not
// printed and go back to it.
#include "platform/core/values.h"
#include "platform/print/print_run.h"

#include <QString>
#include <optional>
#include <vector>

namespace labels {

struct PrintedLabel {
    qint32 row = 0;   // the catalogue row of the label (see BatchRun::DueLabel)
    pf::OptInt id;    // 流水号
    QString name;     // 品名; empty when the layout shows none
};

struct BatchRun {
    pf::print::PrintRun jobs;
    std::vector<PrintedLabel> labels; // the n-th is the run's n-th job
    // The label the batch has put on show and posted a click on 打印 for; the
    // print command takes it as it prints the label. A click that finds none
    // prints nothing: the label on show is printed or on its way.
    struct DueLabel {
        qint32 row = 0;  // the catalogue row; for the first label the grid's current row at the start
        pf::OptInt id;   // the product, the window's own for the first label
    };
    std::optional<DueLabel> due;
    // A label refused before it reached the run (another print was under way,
    // the layout was not loaded): which label, and why.
    int refusedLabel = -1;
    QString refusal;
    // Every label is drawn; those held go out (and may wait for the print server).
    bool handingOut = false;
};

} // namespace labels
