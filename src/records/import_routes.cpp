#include "records/import_routes.h"

#include "platform/files/tab_text.h"
#include "platform/files/text_file.h"
#include "platform/office/dbase_table.h"
#include "platform/office/workbook.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <unistd.h>

namespace records {

namespace {
using Opener = std::unique_ptr<pf::RowSource> (*)(const QString& path, QString* why);

// Enough of a file's start to tell a workbook, an Excel 2007 workbook, a
// text and anything else apart.
QByteArray headOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// The export's own TAB text goes out under a workbook's name as well: a file
// named so that is no compound document is read as that text, when it may be one.
std::unique_ptr<pf::RowSource> openWorkbookOrText(const QString& path, QString* why)
{
    const QByteArray head = headOf(path);
    switch (pf::office::fileStart(head)) {
    case pf::office::FileStart::CompoundDocument: return pf::office::openWorkbook(path, why);
    case pf::office::FileStart::OfficeOpenXml:
        *why = QStringLiteral("这是 Excel 2007 或更新版本的工作簿（.xlsx），只是名字以 .xls 结尾。"
                              "请先在 Excel 中把它另存为“Excel 97-2003 工作簿（*.xls）”，再导入。");
        return nullptr;
    case pf::office::FileStart::Other: break;
    }
    if (!pf::files::mayBeText(head)) {
        *why = QStringLiteral("这个文件既不是 Excel 97-2003 工作簿（.xls），也不是 TAB 分隔的文本文件。");
        return nullptr;
    }
    return pf::files::openTabText(path, why);
}

struct RouteRow {
    const char* ending;
    ImportRoute route;
    Opener open;
    long startRow; // the first row imported: 2 skips a heading
};

const RouteRow kRoutes[] = {
    {"xls", ImportRoute::Workbook, openWorkbookOrText, 2},
    {"txt", ImportRoute::Text, pf::files::openTabText, 2},
    {"dbf", ImportRoute::DBase, pf::office::openDbaseTable, 1},
};

const RouteRow* routeOf(const QString& path)
{
    const QString ending = path.right(3);
    for (const RouteRow& r : kRoutes)
        if (ending.compare(QLatin1String(r.ending), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// The largest file the grid can take in: it holds about as much as the file
// while reading it, the rest of the program needs room too, and its rows are
// counted in 32 bits.
qint64 largestImport()
{
    const qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGE_SIZE));
    return qMin<qint64>(std::numeric_limits<qint32>::max(), memory > 0 ? memory / 3 : 0);
}
} // namespace

ImportRoute importRoute(const QString& path)
{
    const RouteRow* r = routeOf(path);
    return r ? r->route : ImportRoute::None;
}

ImportRows openImport(const QString& path, QString* why)
{
    const RouteRow* route = routeOf(path);
    if (!route) {
        *why = QStringLiteral("只能导入名字以 xls（Excel 97-2003 工作簿）、txt（TAB 分隔的文本）"
                              "或 dbf（dBASE 表）结尾的文件。");
        return {};
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        *why = QStringLiteral("找不到文件，或它不是文件。");
        return {};
    }
    if (file.size() == 0) {
        *why = QStringLiteral("文件是空的（0 字节），里面没有可导入的内容。");
        return {};
    }
    if (const qint64 largest = largestImport(); file.size() > largest) {
        *why = QStringLiteral("文件有 %1 MB，超过了表格能容纳的 %2 MB，没有读取。").arg(file.size() >> 20).arg(largest >> 20);
        return {};
    }
    return {route->open(path, why), route->startRow};
}

} // namespace records
