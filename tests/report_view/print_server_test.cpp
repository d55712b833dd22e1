// Printing through a print server of the test's own (a private cupsd on a
// socket in a temporary folder, with one queue that writes each job to a PDF
// file there): a job arrives as a PDF; a printer that refuses jobs, one that
// does not exist and a server that has stopped each end in "打印失败：…".
#include "view_fixture.h"
#include "print_server_choice.h"

#include "platform/report/view/job_run.h"
#include "platform/report/view/report_print.h"
#include "shop_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QThread>

#include <cups/cups.h>

namespace viewtest {
namespace {

const char* const kQueue = "TivomaTestPdf";

class PrintServer : public ViewTest {
protected:
    void SetUp() override
    {
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFileInfo(cupsd).isExecutable())
            GTEST_SKIP() << "no print server to start: cupsd is not installed (Debian package cups-daemon)";
        // cupsd hands jobs to helpers that run as its own user: the folder must be readable.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
        const QString root = m_dir.path();
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"}) QDir(root).mkpath(sub);
        // The queue writes its file as the server's own user.
        QFile::setPermissions(root + QStringLiteral("/out"), QFile::Permissions(0x7777));
        // Our own programs for the server: its helpers, and a backend that
        // writes each job to the file its device names.
        QDir(root).mkpath(QStringLiteral("bin/backend"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root + QStringLiteral("/bin/daemon")));
        writeFile(QStringLiteral("bin/backend/tofile"),
                  QStringLiteral("#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"File\"'; exit 0; }\n"
                                 "out=\"${DEVICE_URI#tofile:}\"\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n"
                                 // and a copy named by the job's number
                                 "cp \"$out\" \"${out%.pdf}-$1.pdf\"\n"));
        QFile::setPermissions(root + QStringLiteral("/bin/backend/tofile"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        m_socket = root + QStringLiteral("/cups.sock");
        m_output = root + QStringLiteral("/out/job.pdf");
        writeFile(QStringLiteral("cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                 "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                 "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "    Allow all\n  </Limit>\n</Policy>\n").arg(m_socket));
        writeFile(QStringLiteral("cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\nPrintcap %1/printcap\nServerBin %1/bin\nSystemGroup root\n").arg(root));
        m_server.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        ASSERT_TRUE(m_server.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(m_socket) && clock.elapsed() < 10000) QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(m_socket)) << "the print server did not start";
        // This process asks our server only.
        m_choice = std::make_unique<PrintServerChoice>(m_socket);
        ASSERT_TRUE(addQueue()) << cupsLastErrorString();
        load("label.psr", "1\t苹果汁\t690123456789");
    }

    void TearDown() override
    {
        stopServer();
        m_choice.reset();
        ViewTest::TearDown();
    }

    void stopServer()
    {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) m_server.kill();
        m_server.waitForFinished(5000);
    }

    void writeFile(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // One IPP administration request to our server about the test queue.
    bool ask(ipp_op_t operation, const std::function<void(ipp_t*)>& fill = {})
    {
        http_t* http = httpConnect2(m_socket.toLocal8Bit().constData(), 0, nullptr, AF_LOCAL,
                                    HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
        if (!http) return false;
        ipp_t* request = ippNewRequest(operation);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     (QByteArray("ipp://localhost/printers/") + kQueue).constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        if (fill) fill(request);
        ipp_t* response = cupsDoRequest(http, request, "/admin/");
        const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        ippDelete(response);
        httpClose(http);
        return ok;
    }

    // A raw queue whose backend writes each job to a file as sent (a PDF).
    bool addQueue()
    {
        const QByteArray uri = "tofile:" + m_output.toLocal8Bit();
        return ask(IPP_OP_CUPS_ADD_MODIFY_PRINTER,
                   [&](ipp_t* r) {
                       ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, uri.constData());
                       ippAddBoolean(r, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
                       ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
                   })
            && ask(IPP_OP_RESUME_PRINTER) && ask(IPP_OP_CUPS_ACCEPT_JOBS);
    }

    pf::report::PrintResult printOn(const QString& printerName)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(printerName);
        return pf::report::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(),
                                       printer, false, nullptr);
    }

    bool waitForOutput()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (QFileInfo(m_output).size() > 0 && m_server.state() == QProcess::Running) {
                QThread::msleep(200); // let the server finish writing
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QProcess m_server;
    QString m_socket, m_output;
    std::unique_ptr<PrintServerChoice> m_choice;
};

TEST_F(PrintServer, AJobArrivesAsAPdf)
{
    const pf::report::PrintResult result = printOn(QString::fromLatin1(kQueue));
    ASSERT_EQ(result.code, 1) << result.error.toStdString();
    ASSERT_TRUE(waitForOutput()) << "no job arrived: " << test::fileBytes(m_dir.filePath("log/error_log")).toStdString();
    EXPECT_TRUE(test::fileBytes(m_output).startsWith("%PDF"));
    EXPECT_TRUE(pdfText(m_output).contains(QStringLiteral("苹果汁")));
}

TEST_F(PrintServer, ARunHandsEachJobToTheServerOnItsOwnInOrder)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLatin1(kQueue));
    const auto printLabel = [&](int i) {
        widget()->store()->setItem(1, 1, QStringLiteral("商品%1").arg(i));
        return pf::report::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(), printer,
                                       false, nullptr);
    };
    {
        pf::report::JobRun run;
        for (int i = 1; i <= 3; ++i) ASSERT_EQ(printLabel(i).code, 1);
        EXPECT_EQ(run.finish(), QString());
    }
    // The server numbers its jobs from 1 on: job n is label n.
    QElapsedTimer clock;
    clock.start();
    const auto job = [&](int n) { return m_dir.filePath(QStringLiteral("out/job-%1.pdf").arg(n)); };
    while (!QFileInfo::exists(job(3)) && clock.elapsed() < 20000) QThread::msleep(50);
    QThread::msleep(200); // let the server finish writing
    for (int n = 1; n <= 3; ++n) {
        const QString text = pdfText(job(n));
        EXPECT_EQ(text.count(u'\f'), 1) << n;
        EXPECT_TRUE(text.contains(QStringLiteral("商品%1").arg(n))) << n << text.toStdString();
    }

    // A server that stops before the run hands its job out: the run says so.
    pf::report::JobRun run;
    ASSERT_EQ(printLabel(4).code, 1);
    stopServer();
    const QString failure = run.finish();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("打印失败：打印服务没有接受打印任务"))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(job(4)));
}

TEST_F(PrintServer, EveryFailureSaysWhy)
{
    const QString prefix = QStringLiteral("打印失败：");

    ASSERT_TRUE(ask(IPP_OP_CUPS_REJECT_JOBS));
    pf::report::PrintResult result = printOn(QString::fromLatin1(kQueue));
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印机“TivomaTestPdf”不接受打印任务")))
        << result.error.toStdString();

    ASSERT_TRUE(ask(IPP_OP_CUPS_ACCEPT_JOBS));
    ASSERT_TRUE(ask(IPP_OP_PAUSE_PRINTER));
    result = printOn(QString::fromLatin1(kQueue));
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印机“TivomaTestPdf”已停止")))
        << result.error.toStdString();

    result = printOn(QStringLiteral("NoSuchPrinter"));
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix)) << result.error.toStdString();

    // The printer was chosen while the server ran; then the server stops.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLatin1(kQueue));
    stopServer();
    result = pf::report::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(), printer,
                                     false, nullptr);
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.error.startsWith(prefix + QStringLiteral("打印服务没有运行"))) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_output));
}

} // namespace
} // namespace viewtest
