#pragma once
// Printing a report: every page through the report painter onto a printer
// (the application's one printer, which writes a PDF file when the layer is
// set to), with a cancel dialog for long jobs.
#include <QString>

class QPrinter;
class QWidget;

namespace pf::report {

class Layout;
class DataStore;

struct PrintResult {
    int code = 1;       // 1 printed; -1 failed or cancelled
    bool cancelled = false;
    QString error;      // why it failed; empty when it printed or was cancelled
};

// The cancel dialog appears once the job has run `dialogAfterMs`; until then
// no other event runs, so a short job (a label) never lets queued work in.
// A cancel answers -1 with `cancelled` set and no error text.
constexpr int kCancelDialogAfterMs = 400;
PrintResult printReport(const Layout& layout, const DataStore* store, const QString& layoutDir,
                        QPrinter& printer, bool showCancelDialog, QWidget* dialogParent,
                        int dialogAfterMs = kCancelDialogAfterMs);

} // namespace pf::report
