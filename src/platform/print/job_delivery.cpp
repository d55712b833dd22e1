#include "platform/print/job_delivery.h"

#include <QFile>

#include <cups/cups.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pf::print {

namespace {

QString writeFile(const QByteArray& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(document) != document.size()
        || !file.flush())
        return QStringLiteral("无法写入“%1”（%2）。").arg(path, file.errorString());
    return {};
}

// One Print-Job request with the document: the job and its document reach
// the server in a single exchange. (The library's own print calls look the
// printer up again for every job; the run has done that once.)
QString sendJob(const QByteArray& document, const Destination& where, const JobOptions& options,
                const QString& title)
{
    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const auto& [name, value] : options)
        list.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const QByteArray resource = "/printers/" + where.queue();
    char uri[HTTP_MAX_URI];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), resource.constData());

    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    cupsEncodeOptions2(request, int(list.size()), list.data(), IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, int(list.size()), list.data(), IPP_TAG_JOB);

    // The library reads the document from a descriptor and answers the
    // server's requests for authentication itself.
    const int fd = memfd_create("tivoma-job", MFD_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, document.constData(), size_t(document.size())) == document.size()
                      && ::lseek(fd, 0, SEEK_SET) == 0;
    ipp_t* response = written ? cupsDoIORequest(CUPS_HTTP_DEFAULT, request, resource.constData(), fd, -1) : nullptr;
    if (!written) ippDelete(request); // cupsDoIORequest deletes it
    if (fd >= 0) ::close(fd);
    const bool accepted = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (accepted) return {};
    if (!written) return QStringLiteral("打印任务无法交给打印服务。");
    return QStringLiteral("打印服务没有接受打印任务（%1）。").arg(QString::fromUtf8(cupsLastErrorString()));
}

} // namespace

QString deliver(const QByteArray& document, const Destination& where, const JobOptions& options,
                const QString& title)
{
    if (where.toFile()) return writeFile(document, where.file);
    if (where.none()) return QStringLiteral("没有可用的打印机。");
    return sendJob(document, where, options, title);
}

} // namespace pf::print
