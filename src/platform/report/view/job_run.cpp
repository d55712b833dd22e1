#include "platform/report/view/job_run.h"

#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/view/job_pages.h"
#include "platform/report/view/pdf_split.h"
#include "platform/report/view/printer_check.h"
#include "platform/report/view/report_print.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include <cups/cups.h>

namespace pf::report {

namespace {

JobRun* g_active = nullptr;

// A handful is handed out after this long or this many jobs, whichever comes first.
constexpr qint64 kHoldMs = 250;
constexpr size_t kHoldJobs = 64;

// Where one job goes, as the printer is set for it: a file (the layer's PDF
// writer) or a print queue with the options the system's printing would send.
struct Destination {
    bool toFile = false;
    QString file;
    QByteArray queue;
    QByteArray title;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    // What the document is drawn with: jobs that differ here start a new one.
    QPageLayout pageLayout;
    int resolution = 0;
    QPrinter::ColorMode colorMode = QPrinter::Color;

    bool sameDocument(const Destination& other) const
    {
        return pageLayout.isEquivalentTo(other.pageLayout) && resolution == other.resolution
            && colorMode == other.colorMode;
    }
};

QByteArray sidesOf(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                            : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return "one-sided";
}

Destination destinationOf(const QPrinter& printer)
{
    Destination d;
    d.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    d.file = printer.outputFileName();
    d.queue = chosenName(printer).section(u'/', 0, 0).toLocal8Bit(); // an instance is a set of options of its printer
    d.title = printer.docName().toLocal8Bit();
    d.options.emplace_back("media", printer.pageLayout().pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        d.options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies()) d.options.emplace_back("Collate", "True");
    }
    d.options.emplace_back("sides", sidesOf(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape) d.options.emplace_back("landscape", "true");
    d.pageLayout = printer.pageLayout();
    d.resolution = printer.resolution();
    d.colorMode = printer.colorMode();
    return d;
}

// Empty when the job went out, else why not.
QString deliver(const QByteArray& document, const Destination& d, const QString& spoolPath)
{
    if (d.toFile) {
        QFile file(d.file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(document) != document.size()
            || !file.flush())
            return QStringLiteral("无法写入“%1”（%2）。").arg(d.file, file.errorString());
        return {};
    }
    QFile spool(spoolPath);
    if (!spool.open(QIODevice::WriteOnly | QIODevice::Truncate) || spool.write(document) != document.size()
        || !spool.flush())
        return QStringLiteral("无法写入打印任务（%1）。").arg(spool.errorString());
    spool.close();
    std::vector<cups_option_t> options;
    for (const auto& [name, value] : d.options)
        options.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, d.queue.constData(), QFile::encodeName(spoolPath).constData(),
                                   d.title.constData(), int(options.size()), options.data());
    QFile::remove(spoolPath);
    if (job <= 0)
        return QStringLiteral("打印服务没有接受打印任务（%1）。").arg(QString::fromUtf8(cupsLastErrorString()));
    return {};
}

} // namespace

struct JobRun::Held {
    struct Job {
        PageRange pages;
        Destination where;
    };
    QTemporaryDir dir;
    QString path;
    QPrinter* document = nullptr; // the run's, drawing this handful
    QPainter painter;
    QElapsedTimer age;
    int pages = 0;
    std::vector<Job> jobs;
};

JobRun::JobRun() : m_outer(g_active) { g_active = this; }

JobRun::~JobRun()
{
    handOut();
    m_held.reset();
    if (g_active == this) g_active = m_outer;
}

JobRun* JobRun::active() { return g_active; }

QString JobRun::finish()
{
    handOut();
    if (m_failure.isEmpty() || m_failureTold) return {};
    m_failureTold = true;
    return m_failure;
}

PrintResult JobRun::add(const Layout& layout, const DataStore* store, const QString& layoutDir, QPrinter& printer)
{
    PrintResult result;
    const auto fail = [&](const QString& why) {
        if (m_failure.isEmpty()) m_failure = QStringLiteral("打印失败：") + why;
        m_failureTold = true;
        result.code = -1;
        result.error = m_failure;
        return result;
    };
    if (!m_failure.isEmpty()) return fail(QString());

    const Destination where = destinationOf(printer);
    if (m_held && !m_held->jobs.back().where.sameDocument(where)) handOut();
    if (!m_failure.isEmpty()) return fail(QString());

    // Whether a printer takes jobs is asked once a handful (a single print asks
    // once a job); a file is looked at for every job.
    if (!m_held || where.toFile) {
        if (const QString problem = printerProblem(printer); !problem.isEmpty()) return fail(problem);
    }
    // A file that cannot be written refuses its job at once, as a single print
    // does (opened without cutting what it holds: the jobs before may go there).
    if (where.toFile) {
        QFile target(where.file);
        const bool existed = target.exists();
        if (where.file.isEmpty() || !target.open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(QStringLiteral("无法在“%1”上开始打印。").arg(where.file));
        target.close();
        if (!existed) target.remove(); // the file appears when its job is handed out
    }
    if (!m_held) {
        auto held = std::make_unique<Held>();
        if (!held->dir.isValid()) return fail(QStringLiteral("没有可写的临时文件夹。"));
        held->path = held->dir.filePath(QStringLiteral("run.pdf"));
        // One document printer for the run: making one asks the print server.
        if (!m_document) m_document = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrinter& doc = *m_document;
        held->document = &doc;
        doc.setOutputFormat(QPrinter::PdfFormat);
        doc.setOutputFileName(held->path);
        doc.setResolution(where.resolution);
        doc.setColorMode(where.colorMode);
        doc.setFullPage(true);
        doc.setPageLayout(where.pageLayout);
        doc.setDocName(printer.docName());
        doc.setCreator(printer.creator());
        if (!held->painter.begin(&doc))
            return fail(QStringLiteral("无法在“%1”上开始打印。").arg(printerName(printer)));
        held->age.start();
        m_held = std::move(held);
    } else if (!m_held->document->newPage()) {
        return fail(pageFailure(m_held->pages + 1));
    }

    Held& held = *m_held;
    JobPages job(layout, store, layoutDir, printer);
    const int pages = job.count();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !held.document->newPage()) return fail(pageFailure(held.pages + page));
        job.paint(held.painter, page);
    }
    held.jobs.push_back({PageRange{held.pages, pages}, where});
    held.pages += pages;

    if (held.age.elapsed() >= kHoldMs || held.jobs.size() >= kHoldJobs) {
        handOut();
        if (!m_failure.isEmpty()) return fail(QString());
    }
    return result;
}

QString JobRun::handOut()
{
    if (!m_held) return {};
    const std::unique_ptr<Held> held = std::move(m_held);
    if (!held->painter.end() || held->document->printerState() == QPrinter::Error) {
        if (m_failure.isEmpty()) m_failure = QStringLiteral("打印失败：打印任务无法生成。");
        return m_failure;
    }
    std::vector<PageRange> ranges;
    for (const Held::Job& job : held->jobs) ranges.push_back(job.pages);
    QString error;
    const std::vector<QByteArray> documents = splitPdf(held->path, ranges, &error);
    if (documents.size() != ranges.size()) {
        if (m_failure.isEmpty()) m_failure = QStringLiteral("打印失败：打印任务无法生成（%1）。").arg(error);
        return m_failure;
    }
    const QString spool = held->dir.filePath(QStringLiteral("job.pdf"));
    for (size_t i = 0; i < documents.size(); ++i) {
        if (const QString why = deliver(documents[i], held->jobs[i].where, spool); !why.isEmpty()) {
            if (m_failure.isEmpty()) m_failure = QStringLiteral("打印失败：") + why;
            break; // the jobs after a refused one are dropped, never printed out of order
        }
    }
    return m_failure;
}

} // namespace pf::report
