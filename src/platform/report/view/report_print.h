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

PrintResult printReport(const Layout& layout, const DataStore* store, const QString& layoutDir,
                        QPrinter& printer, bool showCancelDialog, QWidget* dialogParent);

} // namespace pf::report
