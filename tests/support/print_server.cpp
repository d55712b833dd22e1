#include "print_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/prctl.h>

namespace test {

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

int jobNumber(const QString& file) { return file.section(u'-', -1).section(u'.', 0, 0).toInt(); }

} // namespace

PrintServer::PrintServer() = default;

PrintServer::~PrintServer() { stop(); }

QString PrintServer::start()
{
    if (!QFileInfo(kCupsd).isExecutable())
        return QStringLiteral("no print server to start: cupsd is not installed (Debian package cups-daemon)");
    if (!m_dir.isValid()) return QStringLiteral("no temporary folder");
    const QString root = m_dir.path();
    if (m_socket.isEmpty()) {
        // cupsd hands jobs to helpers that run as its own user: the folder must be readable.
        QFile::setPermissions(root, QFile::Permissions(0x7755));
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out", "bin/backend"}) QDir(root).mkpath(sub);
        // The backend writes as the server's own user.
        QFile::setPermissions(path("out"), QFile::Permissions(0x7777));
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), path("bin/daemon"));
        // Each job to "<device>-<job number>.pdf", put in place whole.
        writeFile(path("bin/backend/tofile"),
                  QStringLiteral("#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"File\"'; exit 0; }\n"
                                 "out=\"${DEVICE_URI#tofile:}-$1.pdf\"\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                                 "mv \"$out.part\" \"$out\"\n"));
        QFile::setPermissions(path("bin/backend/tofile"), QFile::Permissions(0x7755));
        m_socket = path("cups.sock");
        writeFile(path("cupsd.conf"),
                  // No cap on the jobs waiting: a benchmark's run sends a thousand.
                  QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nMaxJobs 0\n"
                                 "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                 "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "    Allow all\n  </Limit>\n</Policy>\n").arg(m_socket));
        writeFile(path("cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\nPrintcap %1/printcap\nServerBin %1/bin\n"
                                 "SystemGroup root\nFileDevice Yes\n").arg(root));
    }
    QFile::remove(m_socket);
    // The server ends with the process that started it, should that one crash
    // (killed: a stopped server would keep any other signal waiting).
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_server.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"), QStringLiteral("-s"),
                            path("cups-files.conf")});
    if (!m_server.waitForStarted(10000)) return QStringLiteral("cupsd did not start");
    QElapsedTimer clock;
    clock.start();
    // Ready once it answers: the socket appears a moment before that.
    while (!answers() && clock.elapsed() < 20000) QThread::msleep(20);
    if (!answers()) return QStringLiteral("the print server did not start: ") + errorLog();
    // This process asks this server only.
    if (!m_choice) m_choice.emplace(m_socket);
    return {};
}

void PrintServer::pause(int atMostMs)
{
    if (m_server.state() != QProcess::Running || m_paused) return;
    const pid_t pid = pid_t(m_server.processId());
    ::kill(pid, SIGSTOP);
    m_paused = true;
    m_resumedByItself = false;
    if (atMostMs > 0)
        m_resumer = std::jthread([this, pid, atMostMs](std::stop_token resumed) {
            std::mutex lock;
            std::condition_variable_any never;
            std::unique_lock held(lock);
            if (never.wait_for(held, resumed, std::chrono::milliseconds(atMostMs), [] { return false; })) return;
            if (resumed.stop_requested()) return;
            m_resumedByItself = true;
            ::kill(pid, SIGCONT);
        });
}

void PrintServer::resume()
{
    if (!m_paused) return;
    m_resumer = {}; // stops and joins it
    ::kill(pid_t(m_server.processId()), SIGCONT);
    m_paused = false;
}

void PrintServer::stop()
{
    if (m_server.state() == QProcess::NotRunning) return;
    resume(); // a stopped server would never see the request to end
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) m_server.kill();
    m_server.waitForFinished(5000);
}

http_t* PrintServer::connect() const
{
    return httpConnect2(m_socket.toLocal8Bit().constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 10000,
                        nullptr);
}

bool PrintServer::answers() const
{
    if (!QFileInfo::exists(m_socket)) return false;
    http_t* http = connect();
    if (!http) return false;
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
    const bool ok = response != nullptr;
    ippDelete(response);
    httpClose(http);
    return ok;
}

bool PrintServer::ask(ipp_op_t operation, const QString& queue, const std::function<void(ipp_t*)>& fill,
                      const QString& document)
{
    http_t* http = connect();
    if (!http) return false;
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 ("ipp://localhost/printers/" + queue.toUtf8()).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (fill) fill(request);
    ipp_t* response = document.isEmpty() ? cupsDoRequest(http, request, "/admin/")
                                         : cupsDoFileRequest(http, request, "/admin/", document.toLocal8Bit().constData());
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    httpClose(http);
    return ok;
}

bool PrintServer::addQueue(const QString& name, const QString& ppdFile, const QString& device)
{
    const QByteArray uri = device.isEmpty() ? "tofile:" + path("out/" + name).toLocal8Bit() : device.toLocal8Bit();
    const auto fill = [&uri](ipp_t* request) {
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, uri.constData());
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    };
    // A PPD goes with the request as its document.
    return ask(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, fill, ppdFile) && ask(IPP_OP_RESUME_PRINTER, name)
        && ask(IPP_OP_CUPS_ACCEPT_JOBS, name);
}

bool PrintServer::makeDefault(const QString& name) { return ask(IPP_OP_CUPS_SET_DEFAULT, name); }

QStringList PrintServer::jobsOut(const QString& queue) const
{
    QStringList files = QDir(path("out")).entryList({queue + QStringLiteral("-*.pdf")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
    for (QString& file : files) file = path("out/" + file);
    return files;
}

bool PrintServer::waitForJobs(const QString& queue, int count, int ms) const
{
    QElapsedTimer clock;
    clock.start();
    while (jobsOut(queue).size() < count) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(50);
    }
    return true;
}

bool PrintServer::waitUntilIdle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        http_t* http = connect();
        if (!http) return false;
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(std::max(active, 0), jobs);
        httpClose(http);
        if (active <= 0) return active == 0;
        if (clock.elapsed() > ms) return false;
        QThread::msleep(50);
    }
}

QMap<QString, QString> PrintServer::jobAttributes(int job)
{
    if (job == 0) job = lastJob();
    QMap<QString, QString> attributes;
    http_t* http = connect();
    if (!http) return attributes;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 QByteArray("ipp://localhost/jobs/" + QByteArray::number(job)).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB) continue;
        char text[1024];
        ippAttributeString(a, text, sizeof text);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(text));
    }
    ippDelete(response);
    httpClose(http);
    return attributes;
}

int PrintServer::lastJob()
{
    http_t* http = connect();
    if (!http) return 0;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i) last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return last;
}

int PrintServer::jobsTaken() const
{
    QFile log(path("log/access_log"));
    if (!log.open(QIODevice::ReadOnly)) return 0;
    return int(log.readAll().count("Print-Job successful-ok"));
}

QProcessEnvironment PrintServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("LPDEST"));
    return env;
}

QString PrintServer::errorLog() const
{
    QFile log(path("log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace test
