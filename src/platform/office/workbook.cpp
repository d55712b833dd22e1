#include "platform/office/workbook.h"

#include "platform/core/values.h"
#include "platform/office/active_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <freexl.h>

namespace pf::office {

namespace {
QString freexlReason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("无法打开文件。");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足。");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("文件中没有工作簿。");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("工作簿的字符集无法读取。");
    default:
        return QStringLiteral("不是可读的 Excel 97-2003 工作簿，或文件已损坏（FreeXL 错误 %1）。").arg(code);
    }
}

struct Workbook {
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle) freexl_close(handle);
    }
};

// Cell texts. A shared string is decoded once: its cells point at the same
// bytes of the workbook's string table, and share one QString.
class CellTexts {
public:
    QString text(const FreeXL_CellValue& cell);

private:
    QHash<const char*, QString> m_shared;
};

QString CellTexts::text(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double v = cell.value.double_value;
        if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
        return numberToText(v).value_or(QString());
    }
    case FREEXL_CELL_SST_TEXT: {
        auto it = m_shared.constFind(cell.value.text_value);
        if (it == m_shared.constEnd())
            it = m_shared.insert(cell.value.text_value, QString::fromUtf8(cell.value.text_value));
        return *it;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return {};
    }
}
} // namespace

StringTable readWorkbook(const QString& path)
{
    if (!QFileInfo(path).isFile()) return StringTable::failure(QStringLiteral("找不到文件，或它不是文件。"));
    Workbook book;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &book.handle);
    if (opened != FREEXL_OK) return StringTable::failure(freexlReason(opened));

    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return StringTable::failure(QStringLiteral("工作簿有密码保护。"));
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return StringTable::failure(QStringLiteral("工作簿中没有工作表。"));
    // The sheet the workbook was saved with in front, as Excel would show it.
    QFile file(path);
    unsigned short sheet = file.open(QIODevice::ReadOnly) ? activeWorksheet(file.readAll()) : 0;
    if (sheet >= info) sheet = 0;
    if (const int selected = freexl_select_active_worksheet(book.handle, sheet); selected != FREEXL_OK)
        return StringTable::failure(freexlReason(selected));

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int sized = freexl_worksheet_dimensions(book.handle, &rows, &columns); sized != FREEXL_OK)
        return StringTable::failure(freexlReason(sized));

    StringTable out;
    CellTexts texts;
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        bool any = false;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (const int got = freexl_get_cell_value(book.handle, r, c, &cell); got != FREEXL_OK)
                return StringTable::failure(QStringLiteral("第 %1 行第 %2 列读不出来：%3")
                                                .arg(r + 1)
                                                .arg(c + 1)
                                                .arg(freexlReason(got)));
            row.append(texts.text(cell));
            any = any || !row.last().isEmpty();
        }
        if (!any) continue;
        // Empty cells at the end of a row add nothing.
        while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
        out.rows.append(row);
        out.numbers.push_back(long(r) + 1);
    }
    return out;
}

} // namespace pf::office
