#include "platform/print/server_questions.h"

#include "platform/print/lpoptions.h"
#include "platform/print/server_failure.h"

#include <QSize>

#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pf::print {

QByteArray queueOf(const QString& printer) { return printer.section(u'/', 0, 0).toUtf8(); }
QByteArray instanceOf(const QString& printer) { return printer.section(u'/', 1).toUtf8(); }

ipp_t* printerRequest(ipp_op_t operation, const ServerConnection& server, const QString& printer)
{
    ipp_t* request = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", server.address().port,
                     "/printers/%s", queueOf(printer).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

namespace {

// What a stopped printer reports about itself (printer-state-reasons, with
// or without "-error", "-warning", "-report"), in the shop's words; the
// printer's own message is left out: it is in whatever language its driver speaks.
struct StateReason {
    const char* keyword;
    const char16_t* words;
};
const StateReason kStateReasons[] = {
    {"media-empty", u"缺纸"},          {"media-needed", u"缺纸"},   {"media-jam", u"卡纸"},
    {"door-open", u"机盖打开"},        {"cover-open", u"机盖打开"}, {"toner-empty", u"耗材用完"},
    {"marker-supply-empty", u"耗材用完"}, {"offline", u"脱机"},
};

QString reasonsInWords(ipp_attribute_t* reasons)
{
    QStringList words;
    for (int i = 0; i < ippGetCount(reasons); ++i) {
        const QByteArray reason(ippGetString(reasons, i, nullptr));
        for (const StateReason& known : kStateReasons) {
            const QByteArray keyword(known.keyword);
            const QString text = QString::fromUtf16(known.words);
            if ((reason == keyword || reason.startsWith(keyword + '-')) && !words.contains(text)) words << text;
        }
    }
    return words.isEmpty() ? QString() : QStringLiteral("（%1）").arg(words.join(u'、'));
}

Papers papersInPpd(int fd, Paper* defaultPaper)
{
    Papers papers;
// The library keeps its PPD functions for printers that still come with PPD
// files, as the print server's queues do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ppd_file_t* ppd = ppdOpenFd(fd);
    if (!ppd) return papers;
    ppdLocalize(ppd);
    if (ppd_option_t* sizes = ppdFindOption(ppd, "PageSize"))
        for (int i = 0; i < sizes->num_choices; ++i) {
            const ppd_choice_t& choice = sizes->choices[i];
            const ppd_size_t* size = ppdPageSize(ppd, choice.choice);
            const QSize points(qRound(size ? size->width : 0), qRound(size ? size->length : 0));
            if (points.isEmpty()) continue;
            papers.push_back({QByteArray(choice.choice),
                              QPageSize(points, QString::fromUtf8(choice.text), QPageSize::FuzzyMatch)});
            if (qstrcmp(choice.choice, sizes->defchoice) == 0) *defaultPaper = papers.back();
        }
    ppdClose(ppd);
#pragma GCC diagnostic pop
    return papers;
}

} // namespace

QString printerProblemAt(ServerConnection& server, const QString& printer)
{
    http_t* http = server.http();
    if (!http) return server.failure(printer);
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
    ipp_t* request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, server, printer);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    const ipp_status_t status = cupsLastError();
    QString problem;
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        problem = server.failure(status, printer);
    } else {
        const QString why = reasonsInWords(ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD));
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        if (accepting && !ippGetBoolean(accepting, 0))
            problem = QStringLiteral("打印机“%1”不接受打印任务%2。").arg(printer, why);
        else if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
            problem = QStringLiteral("打印机“%1”已停止%2。").arg(printer, why);
    }
    ippDelete(response);
    return problem;
}

PrinterPapers papersOf(ServerConnection& server, const QString& printer)
{
    PrinterPapers result;
    http_t* http = server.http();
    if (!http) {
        result.failure = server.failure(printer);
        return result;
    }
    // The printer's PPD file, kept in memory: a full temporary folder costs no paper.
    const int fd = memfd_create("tivoma-ppd", MFD_CLOEXEC);
    if (fd < 0) return result; // the jobs then name their paper by its usual name
    const QByteArray resource = "/printers/" + queueOf(printer) + ".ppd";
    const http_status_t status = cupsGetFd(http, resource.constData(), fd);
    if (status == HTTP_STATUS_OK && ::lseek(fd, 0, SEEK_SET) == 0)
        result.papers = papersInPpd(fd, &result.defaultPaper);
    else if (status != HTTP_STATUS_NOT_FOUND) // a queue without a PPD names no papers
        result.failure = server.failure(printer);
    ::close(fd);
    return result;
}

PrinterLookup lookUpPrinter(ServerConnection& server, const QString& chosen)
{
    PrinterLookup found;
    found.printer = chosen;
    if (chosen.isEmpty()) {
        http_t* http = server.http();
        // Nothing chosen and no print server at all: no printer at all.
        if (!http) {
            found.problem = server.silent() ? server.failure() : QStringLiteral("没有可用的打印机。");
            return found;
        }
        const char* name = cupsGetDefault2(http);
        if (!name) {
            found.problem = server.failure();
            return found;
        }
        found.printer = QString::fromUtf8(name);
    }
    found.problem = printerProblemAt(server, found.printer);
    if (!found.problem.isEmpty()) return found;
    PrinterPapers papers = papersOf(server, found.printer);
    found.papers = std::move(papers.papers);
    found.defaultPaper = papers.defaultPaper;
    found.problem = papers.failure;
    return found;
}

PrinterList listPrinters(ServerConnection& server)
{
    PrinterList list;
    http_t* http = server.http();
    if (!http) {
        list.failure = server.failure();
        return list;
    }
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    const ipp_status_t status = cupsLastError();
    // A server without any printer answers "not found".
    if (!response || (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        ippDelete(response);
        list.failure = server.failure(status);
        return list;
    }
    const QStringList instances = instanceNames();
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER || qstrcmp(ippGetName(a), "printer-name") != 0) continue;
        const QString name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        list.printers << name;
        for (const QString& instance : instances)
            if (instance.section(u'/', 0, 0) == name) list.printers << instance;
    }
    ippDelete(response);
    if (const char* name = cupsGetDefault2(http)) list.defaultPrinter = QString::fromUtf8(name);
    return list;
}

} // namespace pf::print
