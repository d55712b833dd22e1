#pragma once
// Printing a report: every page through the report painter, as one job of a
// run of print jobs (a batch's, or a run of its own for a single print), on
// the application's printer, with a cancel dialog for long jobs.
#include "platform/print/print_run.h"

#include <QString>

class QPrinter;
class QWidget;

namespace pf::print {

// The cancel dialog appears once the job has run `dialogAfterMs`; until then
// no other event runs, so a short job (a label) never lets queued work in.
// A cancel answers -1 with `cancelled` set and no error text.
constexpr int kCancelDialogAfterMs = 400;

// With `run` the job joins it (and may be held for a moment, see PrintRun);
// without, the job is a run of its own and has gone out when this returns.
PrintResult printReport(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
                        QPrinter& printer, PrintRun* run, bool showCancelDialog, QWidget* dialogParent,
                        int dialogAfterMs = kCancelDialogAfterMs);

} // namespace pf::print
