#pragma once
// A batch's labels on their way to the printer: one print job each, and for
// each job the catalogue row and the product it was printed for, so that a
// batch whose printer stops taking its labels can name the first label not
// printed and go back to it.
#include "platform/core/values.h"
#include "platform/print/print_run.h"

#include <QString>
#include <vector>

namespace labels {

struct PrintedLabel {
    qint32 row = 0;   // the catalogue's current row when the label printed
    pf::OptInt id;    // 流水号
    QString name;     // 品名; empty when the layout shows none
};

struct BatchRun {
    pf::print::PrintRun jobs;
    std::vector<PrintedLabel> labels; // the n-th is the run's n-th job
    // A label refused before it reached the run (another print was under way,
    // the layout was not loaded): which label, and why.
    int refusedLabel = -1;
    QString refusal;
    // Every label is drawn; those held go out (and may wait for the print server).
    bool handingOut = false;
};

} // namespace labels
