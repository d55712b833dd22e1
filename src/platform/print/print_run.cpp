#include "platform/print/print_run.h"

#include "platform/print/job_pages.h"
#include "platform/print/printer_check.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace pf::print {

namespace {

// A handful is handed out after this long or this many jobs, whichever comes first.
constexpr qint64 kHoldMs = 250;
constexpr size_t kHoldJobs = 64;

// Making a printer asks the print server for its default printer: the
// document printers of finished runs wait here for the next run. (Never
// destroyed: a printer outliving the application must not be torn down.)
std::vector<std::unique_ptr<QPrinter>>& sparePrinters()
{
    static auto* spares = new std::vector<std::unique_ptr<QPrinter>>;
    return *spares;
}

std::unique_ptr<QPrinter> documentPrinter()
{
    auto& spares = sparePrinters();
    if (spares.empty()) return std::make_unique<QPrinter>(QPrinter::HighResolution);
    std::unique_ptr<QPrinter> printer = std::move(spares.back());
    spares.pop_back();
    return printer;
}

} // namespace

// The jobs now drawn as pages of one document, waiting to be handed out.
struct PrintRun::Handful {
    QPrinter* document = nullptr;
    QPainter painter;
    QElapsedTimer age;
    int pages = 0;
    std::vector<Job> jobs;

    // Jobs that differ in what the document is drawn with start a new one.
    bool takes(const QPrinter& printer) const
    {
        return document->pageLayout().isEquivalentTo(printer.pageLayout())
            && document->resolution() == printer.resolution() && document->colorMode() == printer.colorMode();
    }
};

PrintRun::PrintRun() = default;

PrintRun::~PrintRun()
{
    handOut();
    if (m_document) sparePrinters().push_back(std::move(m_document));
}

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
    // Whether the printer takes jobs is asked once a handful.
    if (lookUp || !m_held) {
        if (const QString problem = printerProblem(*m_where); !problem.isEmpty()) return refused(problem);
    }
    if (!m_held && !startHandful(printer)) return refused(QStringLiteral("打印任务无法生成。"));

    Handful& held = *m_held;
    JobPages job(layout, store, layoutDir, printer);
    const int first = held.pages;
    const int pages = job.count();
    for (int page = 1; page <= pages; ++page) {
        if (held.pages > 0 && !held.document->newPage()) return refused(pageFailure(page));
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
    if (!m_dir) m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) return false;
    if (!m_document) m_document = documentPrinter();
    QPrinter& doc = *m_document;
    doc.setOutputFormat(QPrinter::PdfFormat);
    doc.setOutputFileName(m_dir->filePath(QStringLiteral("run.pdf")));
    doc.setResolution(printer.resolution());
    doc.setColorMode(printer.colorMode());
    doc.setFullPage(true);
    doc.setPageLayout(printer.pageLayout());
    doc.setDocName(printer.docName());
    doc.setCreator(printer.creator());
    auto held = std::make_unique<Handful>();
    held->document = &doc;
    if (!held->painter.begin(&doc)) return false;
    held->age.start();
    m_held = std::move(held);
    return true;
}

void PrintRun::handOut()
{
    if (!m_held) return;
    const std::unique_ptr<Handful> held = std::move(m_held);
    const bool drawn = held->painter.end() && held->document->printerState() != QPrinter::Error;
    if (held->jobs.empty()) return;
    QFile file(held->document->outputFileName());
    if (!drawn || !file.open(QIODevice::ReadOnly))
        return m_courier.refuse(held->jobs.front().index, QStringLiteral("打印任务无法生成。"));
    m_courier.send(file.readAll(), std::move(held->jobs));
}

} // namespace pf::print
