#include "platform/report/view/printer_check.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace pf::report {

namespace {

bool writesAFile(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

QString serverText() { return QString::fromUtf8(cupsLastErrorString()); }

bool serverUnreachable()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return true;
    httpClose(http);
    return false;
}

} // namespace

QString chosenName(const QPrinter& printer)
{
    return printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer.printerName();
}

QString printerProblem(const QPrinter& printer)
{
    // Without any printer the printer falls back to a PDF writer with no file.
    if (writesAFile(printer))
        return printer.outputFileName().isEmpty() ? QStringLiteral("没有可用的打印机。") : QString();
    const QString name = chosenName(printer);
    // The server is asked by the printer's own name; an instance ("name/copy")
    // is a set of options of that printer.
    const QByteArray queue = name.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = name.section(u'/', 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        const QString answer = serverText();
        if (name.isEmpty() || serverUnreachable())
            return QStringLiteral("打印服务没有运行或无法连接（%1）。").arg(answer);
        return QStringLiteral("打印机“%1”不存在。").arg(name);
    }
    const auto option = [dest](const char* key) {
        return QString::fromUtf8(cupsGetOption(key, dest->num_options, dest->options));
    };
    const QString reason = option("printer-state-message");
    const QString why = reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
    QString problem;
    if (option("printer-is-accepting-jobs") == QLatin1String("false"))
        problem = QStringLiteral("打印机“%1”不接受打印任务%2。").arg(name, why);
    else if (option("printer-state") == QLatin1String("5"))
        problem = QStringLiteral("打印机“%1”已停止%2。").arg(name, why);
    cupsFreeDests(1, dest);
    return problem;
}

QString jobProblem(const QPrinter& printer)
{
    // Qt hands the finished job to the print server on the same connection
    // settings and does not look at the answer; the server's last answer on
    // this thread is that one.
    if (!writesAFile(printer) && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("打印服务没有接受打印任务（%1）。").arg(serverText());
    return {};
}

} // namespace pf::report
