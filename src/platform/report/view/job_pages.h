#pragma once
// The pages of one print job as the report painter draws them: the page setup
// from the printer, the page count and each page, whether the job has a
// document of its own (a single print) or is part of a run's document.
#include "platform/report/render/compute_value.h"
#include "platform/report/render/flow.h"
#include "platform/report/render/report_painter.h"

#include <QString>

class QPainter;
class QPrinter;

namespace pf::report {

class Layout;
class DataStore;

class JobPages {
public:
    // `printer` as set for the job (its paper applied).
    JobPages(const Layout& layout, const DataStore* store, const QString& layoutDir, const QPrinter& printer);
    JobPages(const JobPages&) = delete;
    JobPages& operator=(const JobPages&) = delete;

    int count() const { return m_pages; }
    // Draws page `page` (1-based) through `painter`, at its device's resolution.
    void paint(QPainter& painter, int page);

private:
    const Layout& m_layout;
    const DataStore* m_store;
    PageSetup m_setup;
    long m_rows = 0;
    int m_pages = 0;
    ComputeCache m_cache;
    ReportPainter m_report;
    PaintOptions m_options;
};

// The printer as messages name it: the file a PDF writer writes, else the printer.
QString printerName(const QPrinter& printer);
// Why a job stopped at a page that could not be started.
QString pageFailure(int page);

} // namespace pf::report
