#include "platform/print/job_delivery.h"

#include "platform/print/server_failure.h"
#include "platform/print/server_questions.h"
#include "platform/print/write_failure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pf::print {

namespace {

// The whole document to `fd`: 0, or the system's error number.
int writeAll(int fd, const QByteArray& document)
{
    for (qsizetype done = 0; done < document.size();) {
        const ssize_t n = ::write(fd, document.constData() + done, size_t(document.size() - done));
        if (n < 0 && errno != EINTR) return errno;
        if (n > 0) done += n;
    }
    return 0;
}

// Written with the system's calls, so that a full disk is told as such.
QString writeFile(const QByteArray& document, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int error = fd < 0 ? errno : writeAll(fd, document);
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    if (!error) return {};
    return QStringLiteral("无法写入“%1”（%2）。").arg(path, writeFailure(error));
}

// The document in memory, for the library to read: no temporary folder is involved.
int documentInMemory(const QByteArray& document, int* error)
{
    const int fd = memfd_create("tivoma-job", MFD_CLOEXEC);
    *error = fd < 0 ? errno : writeAll(fd, document);
    if (!*error && ::lseek(fd, 0, SEEK_SET) != 0) *error = errno;
    if (*error && fd >= 0) ::close(fd);
    return *error ? -1 : fd;
}

// One Print-Job request with the document: the job and its document reach
// the server in a single exchange. (The library's own print calls look the
// printer up again for every job; the run has done that once.)
QString sendJob(ServerConnection& server, const QByteArray& document, const Destination& where,
                const JobOptions& options, const QString& title)
{
    int error = 0;
    const int fd = documentInMemory(document, &error);
    if (fd < 0) return QStringLiteral("打印任务无法交给打印服务（%1）。").arg(writeFailure(error));
    server.startClock();
    http_t* http = server.http();
    if (!http) {
        ::close(fd);
        return server.failure(where.printer);
    }

    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const auto& [name, value] : options)
        list.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const QByteArray resource = "/printers/" + where.queue();
    ipp_t* request = printerRequest(IPP_OP_PRINT_JOB, server, where.printer);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    cupsEncodeOptions2(request, int(list.size()), list.data(), IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, int(list.size()), list.data(), IPP_TAG_JOB);

    // The library reads the document from the descriptor (and deletes the request).
    ipp_t* response = cupsDoIORequest(http, request, resource.constData(), fd, -1);
    const ipp_status_t status = cupsLastError();
    ::close(fd);
    ippDelete(response);
    if (response && status <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    // The server may still have taken a job whose answer never came.
    if (server.silent())
        return QStringLiteral("打印服务没有回应（最后送出的一张也许稍后仍会打印出来）。");
    return server.failure(status, where.printer);
}

} // namespace

JobDelivery::JobDelivery() { m_checked.start(); }
JobDelivery::~JobDelivery() = default;

QString JobDelivery::deliver(const QByteArray& document, const Destination& where, const JobOptions& options,
                             const QString& title)
{
    constexpr qint64 kAskEveryMs = 250;
    if (where.toFile()) return writeFile(document, where.file);
    if (where.none()) return QStringLiteral("没有可用的打印机。");
    if (!m_server || !(m_server->address() == where.server)) m_server = std::make_unique<ServerConnection>(where.server);
    if (m_checked.hasExpired(kAskEveryMs)) {
        m_server->startClock();
        if (const QString problem = printerProblemAt(*m_server, where.printer); !problem.isEmpty()) return problem;
        m_checked.restart();
    }
    return sendJob(*m_server, document, where, options, title);
}

QString deliver(const QByteArray& document, const Destination& where, const JobOptions& options,
                const QString& title)
{
    return JobDelivery().deliver(document, where, options, title);
}

} // namespace pf::print
