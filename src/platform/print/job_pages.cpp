#include "platform/print/job_pages.h"

#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace pf::print {

JobPages::JobPages(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
                   const QPrinter& printer)
    : m_layout(layout), m_store(store), m_setup(report::pageSetup(layout, printer)),
      m_rows(store ? store->rowCount() : 0), m_pages(report::pageCount(layout, m_rows, m_setup)),
      m_report(layout, store, m_cache)
{
    m_options.screen = false;
    m_options.layoutDir = layoutDir;
    m_options.page.pageCount = m_pages;
}

void JobPages::paint(QPainter& painter, int page)
{
    m_options.map = report::DeviceMap::forDpi(painter.device()->logicalDpiX(), painter.device()->logicalDpiY());
    m_options.page.page = page;
    // Rows may change while a long job lets events run: place with the count now.
    const long rowsNow = m_store ? m_store->rowCount() : 0;
    m_report.paint(painter, report::placePage(m_layout, std::min(m_rows, rowsNow), m_setup, page), m_options);
}

QString pageFailure(int page) { return QStringLiteral("第 %1 页无法输出。").arg(page); }

} // namespace pf::print
