#include "platform/print/printer_settings.h"

#include "platform/print/server_questions.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPrintEngine>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <mutex>
#include <thread>

namespace pf::print {

namespace {

// For as long as it lives, the print server of this thread is one that
// cannot exist: whatever the library is asked meanwhile fails at once.
class NoPrintServer {
public:
    NoPrintServer() : m_was(serverOfThisThread()) { cupsSetServer("/dev/null/no-print-server"); }
    ~NoPrintServer()
    {
        cupsSetServer(m_was.host.constData());
        ippSetPort(m_was.port);
        cupsSetEncryption(m_was.encryption);
    }
    NoPrintServer(const NoPrintServer&) = delete;
    NoPrintServer& operator=(const NoPrintServer&) = delete;

private:
    ServerAddress m_was;
};

void writeToPdf(QPrinter& settings)
{
    // Leaving the printer's own format asks nobody.
    if (settings.outputFormat() != QPrinter::PdfFormat) settings.setOutputFormat(QPrinter::PdfFormat);
}

struct DefaultPaper {
    std::mutex lock;
    bool answered = false;
    PrinterPapers papers;
};

// The settings take the default printer's paper where theirs is not among its papers.
void takePaper(QPrinter& settings, const PrinterPapers& papers)
{
    const QPageSize now = settings.pageLayout().pageSize();
    if (!papers.defaultPaper.size.isValid() || papers.papers.isEmpty()) return;
    for (const Paper& paper : papers.papers)
        if (paper.size.isEquivalentTo(now)) return;
    settings.setPageSize(papers.defaultPaper.size);
    // The previews show the new paper.
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

} // namespace

std::unique_ptr<QPrinter> makeSettingsPrinter()
{
    const NoPrintServer none;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    writeToPdf(*printer);
    return printer;
}

void choosePrinter(QPrinter& settings, const QString& printer)
{
    writeToPdf(settings);
    // Qt's own setter would look the printer up first.
    settings.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, printer);
}

void printToFile(QPrinter& settings, const QString& pdf)
{
    writeToPdf(settings);
    // Qt's own setter turns to its printer support for an empty name.
    settings.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, pdf);
}

void takeDefaultPaperLater(QPrinter& settings)
{
    if (!QCoreApplication::instance()) return;
    const auto shared = std::make_shared<DefaultPaper>();
    const int limitMs = printServer().timeLimitMs;
    std::thread([shared, address = serverOfThisThread(), limitMs] {
        ServerConnection server(address, limitMs);
        PrinterPapers papers;
        if (http_t* http = server.http())
            if (const char* name = cupsGetDefault2(http)) papers = papersOf(server, QString::fromUtf8(name));
        const std::lock_guard lock(shared->lock);
        shared->papers = std::move(papers);
        shared->answered = true;
    }).detach();

    // Looked for on this thread now and then; the settings change only here.
    const QPageLayout before = settings.pageLayout();
    const QDeadlineTimer giveUp(limitMs * 2);
    auto* look = new QTimer(QCoreApplication::instance());
    QObject::connect(look, &QTimer::timeout, look, [look, shared, before, giveUp, target = &settings] {
        const std::lock_guard lock(shared->lock);
        if (!shared->answered && !giveUp.hasExpired()) return;
        look->deleteLater();
        look->stop();
        // A paper chosen meanwhile stays.
        if (shared->answered && target->pageLayout() == before) takePaper(*target, shared->papers);
    });
    look->start(50);
}

} // namespace pf::print
