#include "platform/print/printer_check.h"

#include "platform/print/destination.h"
#include "platform/print/server_failure.h"

#include <QFileInfo>

namespace pf::print {

namespace {

QString fileProblem(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString why;
    if (!folder.isDir()) why = QStringLiteral("文件夹不存在");
    else if (file.isDir()) why = QStringLiteral("这是一个文件夹");
    else if (file.exists() ? !file.isWritable() : !folder.isWritable()) why = QStringLiteral("没有写入权限");
    return why.isEmpty() ? QString() : QStringLiteral("无法写入“%1”（%2）。").arg(path, why);
}

} // namespace

QString printerProblem(const Destination& where)
{
    if (where.toFile()) return fileProblem(where.file);
    if (where.none()) return where.problem.isEmpty() ? QStringLiteral("没有可用的打印机。") : where.problem;
    const QString printer = where.printer;
    return askServer<QString>(
        where.server, [printer](ServerConnection& server) { return printerProblemAt(server, printer); }, noAnswer());
}

} // namespace pf::print
