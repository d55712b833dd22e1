// Printing through a print server of the test's own (a private cupsd whose
// queues write each job to a PDF file): a job arrives as a PDF; a single
// print and a run of jobs reach the printer the same way, with the same
// options and the same page; a printer that refuses jobs, one that does not
// exist and a server that has stopped each end in "打印失败：…".
#include "view_fixture.h"

#include "platform/print/printer_settings.h"
#include "platform/print/printer_setup_dialog.h"
#include "platform/print/server_link.h"
#include "platform/print/report_print.h"
#include "support/print_server.h"
#include "support/shop_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QRadioButton>

namespace viewtest {
namespace {

const QString kQueue = QStringLiteral("TivomaTestPdf");        // a raw queue: it names no papers
const QString kLabelQueue = QStringLiteral("TivomaTestLabel"); // names its own papers (a PPD)

class PrintServerTest : public ViewTest {
protected:
    void SetUp() override
    {
        if (const QString why = server.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(server.addQueue(kQueue)) << cupsLastErrorString();
        ASSERT_TRUE(server.addQueue(kLabelQueue, QStringLiteral(TIVOMA_FIXTURES_DIR "/print/label-printer.ppd")))
            << cupsLastErrorString();
        load("label.psr", "1\t苹果汁\t690123456789");
    }

    pf::print::PrintResult print(QPrinter& printer, pf::print::PrintRun* run = nullptr)
    {
        return pf::print::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(), printer, run,
                                      false, nullptr);
    }
    pf::print::PrintResult printOn(const QString& printerName)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(printerName);
        return print(printer);
    }

    test::PrintServer server;
};

TEST_F(PrintServerTest, AJobArrivesAsAPdf)
{
    const pf::print::PrintResult result = printOn(kQueue);
    ASSERT_EQ(result.code, 1) << result.error.toStdString();
    ASSERT_TRUE(server.waitForJobs(kQueue, 1)) << "no job arrived: " << server.errorLog().toStdString();
    const QString job = server.jobsOut(kQueue).first();
    EXPECT_TRUE(test::fileBytes(job).startsWith("%PDF"));
    EXPECT_TRUE(pdfText(job).contains(QStringLiteral("苹果汁")));
}

TEST_F(PrintServerTest, ARunHandsEachJobToTheServerOnItsOwnInOrder)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kQueue);
    const auto printLabel = [&](pf::print::PrintRun& run, int i) {
        widget()->store()->setItem(1, 1, QStringLiteral("商品%1").arg(i));
        return print(printer, &run);
    };
    {
        pf::print::PrintRun run;
        for (int i = 1; i <= 3; ++i) ASSERT_EQ(printLabel(run, i).code, 1);
        EXPECT_EQ(run.finish(), QString());
        EXPECT_EQ(run.printed(), 3);
    }
    ASSERT_TRUE(server.waitForJobs(kQueue, 3));
    const QStringList jobs = server.jobsOut(kQueue);
    for (int n = 0; n < 3; ++n) {
        const QString text = pdfText(jobs[n]);
        EXPECT_EQ(text.count(u'\f'), 1) << n;
        EXPECT_TRUE(text.contains(QStringLiteral("商品%1").arg(n + 1))) << n << text.toStdString();
    }

    // A server that stops before the run hands its job out: the run says so,
    // and the job counts as not printed.
    pf::print::PrintRun run;
    ASSERT_EQ(printLabel(run, 4).code, 1);
    server.stop();
    const QString failure = run.finish();
    EXPECT_EQ(failure, QStringLiteral("打印失败：打印服务没有运行或无法连接。"));
    EXPECT_EQ(run.printed(), 0);
    EXPECT_EQ(run.firstRefused(), 0);
}

// The printer setup as the user makes it in the dialog.
struct Setting {
    const char* what;
    QString queue;
    const char* paper;          // the dialog's paper, by its key
    bool landscape;
    const char* media;          // what the printer is asked for
    bool wide;                  // the page is wider than high
    bool layoutLeavesPaper = true; // the layout takes the printer's paper and orientation
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.what; }

class SettingsTable : public PrintServerTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(SettingsTable, ASinglePrintAndARunSendTheSameJob)
{
    const Setting& s = GetParam();
    if (s.layoutLeavesPaper) {
        ASSERT_EQ(view->modify(QStringLiteral("datawindow.print.paper.size= 0")), QString());
        ASSERT_EQ(view->modify(QStringLiteral("datawindow.print.orientation= 0")), QString());
    }
    QPrinter printer(QPrinter::HighResolution);
    {
        pf::PrinterSetupDialog dialog(printer, nullptr);
        dialog.printerList()->setCurrentText(s.queue);
        const int paper = dialog.paperList()->findData(QString::fromUtf8(s.paper));
        ASSERT_GE(paper, 0) << s.paper;
        dialog.paperList()->setCurrentIndex(paper);
        (s.landscape ? dialog.landscapeButton() : dialog.portraitButton())->setChecked(true);
        dialog.accept();
    }

    ASSERT_EQ(print(printer).code, 1);
    const int single = server.lastJob();
    {
        // The run's second job: a page in the middle of the run's document.
        pf::print::PrintRun run;
        for (int i = 0; i < 3; ++i) ASSERT_EQ(print(printer, &run).code, 1);
        ASSERT_EQ(run.finish(), QString());
        EXPECT_EQ(run.printed(), 3);
    }
    const int inRun = single + 2;

    const QMap<QString, QString> a = server.jobAttributes(single), b = server.jobAttributes(inRun);
    for (const char* option : {"media", "landscape", "orientation-requested", "sides", "copies", "job-name",
                               "document-format"})
        EXPECT_EQ(a.value(option), b.value(option)) << option;
    EXPECT_EQ(a.value("media"), QString::fromUtf8(s.media));
    if (s.layoutLeavesPaper) EXPECT_EQ(a.value("landscape") == QLatin1String("true"), s.landscape);
    EXPECT_EQ(a.value("job-name"), QStringLiteral("view test"));

    ASSERT_TRUE(server.waitForJobs(s.queue, 4)) << server.errorLog().toStdString();
    const QStringList jobs = server.jobsOut(s.queue);
    const QImage page = pdfImage(jobs[0], 100), pageInRun = pdfImage(jobs[2], 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width() > page.height(), s.wide);
    EXPECT_TRUE(page == pageInRun) << "compare " << jobs[0].toStdString() << ".page.png with "
                                   << jobs[2].toStdString() << ".page.png";
}

INSTANTIATE_TEST_SUITE_P(
    Printer, SettingsTable,
    ::testing::Values(
        Setting{"A4 portrait", kQueue, "A4", false, "A4", false},
        Setting{"A5 landscape", kQueue, "A5", true, "A5", true},
        Setting{"Letter portrait", kQueue, "Letter", false, "Letter", false},
        // The label paper is wider than high.
        Setting{"label paper by the printer's own name", kLabelQueue, "w162h90", false, "w162h90", true},
        Setting{"label paper landscape", kLabelQueue, "w162h90", true, "w162h90", false},
        Setting{"A5 of a printer that names its papers", kLabelQueue, "A5", true, "A5", true},
        // The layout's own paper (A4 portrait) wins over the printer's.
        Setting{"the layout's paper", kLabelQueue, "w162h90", true, "A4", false, false}));

TEST_F(PrintServerTest, NewSettingsAskNobodyAndTakeTheDefaultPrintersPaperLater)
{
    ASSERT_TRUE(server.makeDefault(kLabelQueue));
    pf::print::printServer().timeLimitMs = 2000;
    // Made while the server answers nothing: a question would wait for it.
    server.pause(30000);
    const std::unique_ptr<QPrinter> settings = pf::print::makeSettingsPrinter();
    EXPECT_FALSE(server.resumedByItself());
    server.resume();
    EXPECT_EQ(settings->outputFormat(), QPrinter::PdfFormat);

    // The label printer names no A4: its own paper is taken.
    pf::print::takeDefaultPaperLater(*settings);
    const QSizeF label(162, 90);
    QDeadlineTimer answered(3 * pf::print::printServer().timeLimitMs); // the settings outlive the question
    while (!answered.hasExpired() && settings->pageLayout().pageSize().size(QPageSize::Point) != label)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    pf::print::printServer() = {};
    EXPECT_EQ(settings->pageLayout().pageSize().size(QPageSize::Point), label);
}

TEST_F(PrintServerTest, EveryFailureSaysWhy)
{
    const QString prefix = QStringLiteral("打印失败：");

    ASSERT_TRUE(server.ask(IPP_OP_CUPS_REJECT_JOBS, kQueue));
    pf::print::PrintResult result = printOn(kQueue);
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印机“TivomaTestPdf”不接受打印任务")))
        << result.error.toStdString();

    ASSERT_TRUE(server.ask(IPP_OP_CUPS_ACCEPT_JOBS, kQueue));
    ASSERT_TRUE(server.ask(IPP_OP_PAUSE_PRINTER, kQueue));
    result = printOn(kQueue);
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印机“TivomaTestPdf”已停止")))
        << result.error.toStdString();

    // The printer was chosen; then it is taken off the server.
    QPrinter gone(QPrinter::HighResolution);
    gone.setPrinterName(kLabelQueue);
    ASSERT_TRUE(server.ask(IPP_OP_CUPS_DELETE_PRINTER, kLabelQueue));
    result = print(gone);
    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.error, prefix + QStringLiteral("打印机“TivomaTestLabel”不存在。"));

    // The printer was chosen while the server ran; then the server stops.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kQueue);
    server.stop();
    result = print(printer);
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印服务没有运行"))) << result.error.toStdString();
    EXPECT_TRUE(server.jobsOut(kQueue).isEmpty());
}

} // namespace
} // namespace viewtest
