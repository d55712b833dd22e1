#include "records/import_command.h"

#include "platform/files/text_file.h"
#include "platform/office/dbase_table.h"
#include "platform/office/workbook.h"
#include "platform/report/data/data_store.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace records {

namespace {
using pf::office::StringTable;

const QString kTitle = QStringLiteral("信息提示");

struct RouteRow {
    const char* ending;
    ImportRoute route;
    StringTable (*read)(const QString& path);
    long startRow;     // the first row imported: 2 skips a heading
    const char* place; // how the file counts its rows, for messages
};

StringTable readTabText(const QString& path);

const RouteRow kRoutes[] = {
    {"xls", ImportRoute::Workbook, pf::office::readWorkbook, 2, "第 %1 行"},
    {"txt", ImportRoute::Text, readTabText, 2, "第 %1 行"},
    {"dbf", ImportRoute::DBase, pf::office::readDbaseTable, 1, "第 %1 条记录"},
};

const RouteRow* routeOf(const QString& path)
{
    const QString ending = path.right(3);
    for (const RouteRow& r : kRoutes)
        if (ending.compare(QLatin1String(r.ending), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// A control character other than TAB means the file is no text.
int firstControlCharacter(const QStringList& fields)
{
    for (const QString& field : fields)
        for (const QChar ch : field)
            if ((ch.unicode() < 0x20 && ch != u'\t') || ch.unicode() == 0x7F) return ch.unicode();
    return -1;
}

StringTable readTabText(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return StringTable::failure(QStringLiteral("无法读取文件。"));
    StringTable out;
    out.rows = pf::report::DataStore::splitTabText(pf::files::decodeText(file.readAll()));
    out.numbers.reserve(size_t(out.rows.size()));
    for (qsizetype i = 0; i < out.rows.size(); ++i) {
        if (const int ch = firstControlCharacter(out.rows[i]); ch >= 0)
            return StringTable::failure(QStringLiteral("第 %1 行含有控制字符 0x%2，这不是文本文件。")
                                            .arg(i + 1)
                                            .arg(ch, 2, 16, QLatin1Char('0')));
        out.numbers.push_back(long(i) + 1);
    }
    return out;
}

void reportNotImported(const QString& path, const QString& why)
{
    pf::messageBox(kTitle, QStringLiteral("文件 %1 没有导入，表格没有变化。\n%2")
                               .arg(QDir::toNativeSeparators(path), why));
}
} // namespace

ImportRoute importRoute(const QString& path)
{
    const RouteRow* r = routeOf(path);
    return r ? r->route : ImportRoute::None;
}

long importFile(pf::ReportView& view, const QString& path)
{
    const RouteRow* route = routeOf(path);
    if (!route) {
        reportNotImported(path, QStringLiteral("只能导入名字以 xls（Excel 97-2003 工作簿）、txt（TAB 分隔的文本）"
                                               "或 dbf（dBASE 表）结尾的文件。"));
        return -1;
    }
    const StringTable table = route->read(path);
    if (!table.ok()) {
        reportNotImported(path, table.error);
        return -1;
    }
    if (table.rows.size() < route->startRow) return 0; // a heading alone, or nothing
    const QString place = QString::fromUtf8(route->place);
    const long added = view.importRows(table.rows, route->startRow,
                                       [&](qsizetype i) { return place.arg(table.numbers[size_t(i)]); });
    if (added < 0) {
        reportNotImported(path, view.lastError());
        return -1;
    }
    return added;
}

void importCommand(pf::ReportView& view)
{
    QString path, file;
    const int value = pf::dialogs().getFileOpenName(
        QStringLiteral("Select File"), path, file, QStringLiteral("xls"),
        QStringLiteral("xls Files (*.xls),*.xls,Text Files (*.TXT),*.TXT,DBF Files (*.DBF),*.DBF"));
    if (value != 1) return;
    importFile(view, path);
}

} // namespace records
