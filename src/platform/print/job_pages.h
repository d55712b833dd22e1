#pragma once
// The pages of one print job as the report painter draws them: the page setup
// from the printer, the page count and each page, drawn into the document
// of the run that the job belongs to.
#include "platform/report/render/compute_value.h"
#include "platform/report/render/flow.h"
#include "platform/report/render/report_painter.h"

#include <QString>

class QPainter;
class QPrinter;

namespace pf::print {

class JobPages {
public:
    // `printer` as set for the job (its paper applied).
    JobPages(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
             const QPrinter& printer);
    JobPages(const JobPages&) = delete;
    JobPages& operator=(const JobPages&) = delete;

    int count() const { return m_pages; }
    // Draws page `page` (1-based) through `painter`, at its device's resolution.
    void paint(QPainter& painter, int page);

private:
    const report::Layout& m_layout;
    const report::DataStore* m_store;
    report::PageSetup m_setup;
    long m_rows = 0;
    int m_pages = 0;
    report::ComputeCache m_cache;
    report::ReportPainter m_report;
    report::PaintOptions m_options;
};

// Why a job stopped at a page that could not be started.
QString pageFailure(int page);

} // namespace pf::print
