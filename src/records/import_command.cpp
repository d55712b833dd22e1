#include "records/import_command.h"

#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"
#include "records/import_routes.h"

#include <QDir>

namespace records {

namespace {
void reportNotImported(const QString& path, const QString& why)
{
    pf::messageBox(QStringLiteral("信息提示"), QStringLiteral("文件 %1 没有导入，表格没有变化。\n%2")
                                                 .arg(QDir::toNativeSeparators(path), why));
}
} // namespace

long importFile(pf::ReportView& view, const QString& path)
{
    QString why;
    const ImportRows file = openImport(path, &why);
    if (!file.rows) {
        reportNotImported(path, why);
        return -1;
    }
    const long added = view.importRows(*file.rows, file.startRow);
    if (added < 0) {
        reportNotImported(path, view.lastError());
        return -1;
    }
    return added;
}

long importCommand(pf::ReportView& view)
{
    QString path, file;
    const int value = pf::dialogs().getFileOpenName(
        QStringLiteral("Select File"), path, file, QStringLiteral("xls"),
        QStringLiteral("xls Files (*.xls),*.xls,Text Files (*.TXT),*.TXT,DBF Files (*.DBF),*.DBF"));
    if (value != 1) return 0;
    return importFile(view, path);
}

} // namespace records
