#include "platform/print/printer_check.h"

#include "platform/print/destination.h"
#include "platform/print/server_failure.h"
#include "platform/print/write_failure.h"

#include <QFileInfo>

#include <cerrno>

namespace pf::print {

namespace {

QString fileProblem(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    int error = 0;
    if (!folder.isDir()) error = ENOENT;
    else if (file.isDir()) error = EISDIR;
    else if (file.exists() ? !file.isWritable() : !folder.isWritable()) error = EACCES;
    return error == 0 ? QString() : QStringLiteral("无法写入“%1”（%2）。").arg(path, writeFailure(error));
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
