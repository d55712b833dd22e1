#include "platform/print/printer_check.h"

#include "platform/print/destination.h"

#include <QDir>
#include <QFileInfo>

#include <cups/cups.h>

namespace pf::print {

namespace {

QString serverText() { return QString::fromUtf8(cupsLastErrorString()); }

bool serverUnreachable()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return true;
    httpClose(http);
    return false;
}

} // namespace

QString printerProblem(const Destination& where)
{
    if (where.toFile()) {
        const QFileInfo file(where.file);
        const QFileInfo folder(file.absolutePath());
        if (!folder.isDir() || !(file.exists() ? file.isWritable() && !file.isDir() : folder.isWritable()))
            return QStringLiteral("无法写入“%1”。").arg(where.file);
        return {};
    }
    // No printer chosen and no default one: perhaps because no server answers.
    if (where.none())
        return !where.pdf && serverUnreachable()
                 ? QStringLiteral("打印服务没有运行或无法连接（%1）。").arg(serverText())
                 : QStringLiteral("没有可用的打印机。");
    const QByteArray queue = where.queue(), instance = where.instance();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        const QString answer = serverText();
        if (serverUnreachable()) return QStringLiteral("打印服务没有运行或无法连接（%1）。").arg(answer);
        return QStringLiteral("打印机“%1”不存在。").arg(where.printer);
    }
    const auto option = [dest](const char* key) {
        return QString::fromUtf8(cupsGetOption(key, dest->num_options, dest->options));
    };
    const QString reason = option("printer-state-message");
    const QString why = reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
    QString problem;
    if (option("printer-is-accepting-jobs") == QLatin1String("false"))
        problem = QStringLiteral("打印机“%1”不接受打印任务%2。").arg(where.printer, why);
    else if (option("printer-state") == QLatin1String("5"))
        problem = QStringLiteral("打印机“%1”已停止%2。").arg(where.printer, why);
    cupsFreeDests(1, dest);
    return problem;
}

} // namespace pf::print
