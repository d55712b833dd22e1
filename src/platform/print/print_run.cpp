#include "platform/print/print_run.h"

#include "platform/print/job_pages.h"
#include "platform/print/printer_check.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <utility>
#include <vector>

namespace pf::print {

namespace {

// A handful is handed out after this long or this many jobs, whichever comes first.
constexpr qint64 kHoldMs = 250;
constexpr size_t kHoldJobs = 64;

// The page as the printer's settings have it, drawn from the paper's corner
// (the layout's own margins place the content).
QPageLayout fullPage(const QPrinter& printer)
{
    QPageLayout page = printer.pageLayout();
    page.setMode(QPageLayout::FullPageMode);
    return page;
}

} // namespace

// The jobs now drawn as pages of one document, waiting to be handed out. The
// document is written to memory: no temporary folder can fill up under it.
// (It is drawn in colour; a printer set to grey prints it grey.)
struct PrintRun::Handful {
    explicit Handful(const QPrinter& printer) : page(fullPage(printer)), resolution(printer.resolution())
    {
        bytes.open(QIODevice::WriteOnly);
        document.setPageLayout(page);
        document.setResolution(resolution);
        document.setTitle(printer.docName());
        document.setCreator(printer.creator());
    }

    QBuffer bytes;
    QPdfWriter document{&bytes};
    QPainter painter;
    QElapsedTimer age;
    int pages = 0;
    std::vector<Job> jobs;
    const QPageLayout page;
    const int resolution;

    // Jobs that differ in what the document is drawn with start a new one.
    bool takes(const QPrinter& printer) const
    {
        return page.isEquivalentTo(fullPage(printer)) && resolution == printer.resolution();
    }
};

PrintRun::PrintRun() = default;

PrintRun::~PrintRun() { handOut(); }

QString PrintRun::finish()
{
    handOut();
    m_courier.wait();
    return m_courier.failure();
}

void PrintRun::refuse(int job, const QString& why)
{
    handOut(); // the jobs held before this one go out first
    m_courier.refuse(job, why);
}

PrintResult PrintRun::add(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
                          QPrinter& printer, const PageProgress& progress)
{
    const int index = m_jobs++;
    const QScopedValueRollback adding(m_adding, true);
    PrintResult result;
    const auto refused = [&](const QString& why) {
        if (!why.isEmpty()) refuse(index, why);
        result.code = -1;
        result.error = failure();
        return result;
    };
    if (refusedBefore()) return refused(QString());

    // Another paper starts another document: what is held goes out first.
    if (m_held && !m_held->takes(printer)) handOut();
    // The printer is looked up once, and again only when the setup chose
    // another one during the run; the jobs held keep theirs.
    const bool lookUp = !m_where || !m_where->stillChosenBy(printer);
    if (lookUp) m_where = std::make_shared<const Destination>(destinationOf(printer));
    // Whether the printer takes jobs comes with the lookup. During the run the
    // jobs' delivery asks the print server again, beside the drawing
    // (JobDelivery); a file is looked at again once a handful.
    const bool lookAgain = !m_held && m_where->toFile();
    const QString problem = lookUp ? m_where->problem : lookAgain ? printerProblem(*m_where) : QString();
    if (!problem.isEmpty()) return refused(problem);
    if (!m_held && !startHandful(printer)) return refused(QStringLiteral("打印任务无法生成。"));

    Handful& held = *m_held;
    JobPages job(layout, store, layoutDir, printer);
    const int first = held.pages;
    const int pages = job.count();
    for (int page = 1; page <= pages; ++page) {
        if (held.pages > 0 && !held.document.newPage()) return refused(pageFailure(page));
        job.paint(held.painter, page);
        ++held.pages;
        if (progress && page < pages && !progress(page, pages)) {
            // The pages drawn stay in the document but belong to no job.
            result.code = -1;
            result.cancelled = true;
            return result;
        }
    }
    held.jobs.push_back({index, PageRange{first, pages}, m_where, jobOptions(*m_where, printer), printer.docName()});

    if (held.age.elapsed() >= kHoldMs || held.jobs.size() >= kHoldJobs) handOut();
    return result;
}

bool PrintRun::startHandful(const QPrinter& printer)
{
    auto held = std::make_unique<Handful>(printer);
    if (!held->painter.begin(&held->document)) return false;
    held->age.start();
    m_held = std::move(held);
    return true;
}

void PrintRun::handOut()
{
    if (!m_held) return;
    const std::unique_ptr<Handful> held = std::move(m_held);
    const bool drawn = held->painter.end() && !held->bytes.data().isEmpty();
    if (held->jobs.empty()) return;
    if (!drawn) return m_courier.refuse(held->jobs.front().index, QStringLiteral("打印任务无法生成。"));
    m_courier.send(std::move(held->bytes.buffer()), std::move(held->jobs));
}

} // namespace pf::print
