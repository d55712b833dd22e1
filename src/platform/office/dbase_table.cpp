#include "platform/office/dbase_table.h"

#include "platform/office/code_page.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <shapefil.h>

namespace pf::office {

namespace {
// shapelib's hooks take no user data: the path to open and the last error
// message live here for the one read that runs on this thread.
thread_local QByteArray t_path;
thread_local QString t_error;

SAFile openExact(const char* requested, const char* access)
{
    // shapelib asks for "<base>.dbf" (and a ".cpg" beside it), rebuilt from the
    // name; open exactly the file chosen, whatever the case of its ending.
    const QByteArray name(requested);
    if (!name.toLower().endsWith(".dbf")) return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(t_path.constData(), access));
}

void keepError(const char* message) { t_error = QString::fromLocal8Bit(message); }

struct CloseTable {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};

QString fieldText(DBFHandle table, int record, int field, char type, CodePageDecoder& decoder)
{
    if (DBFIsAttributeNULL(table, record, field)) return {};
    const char* raw = DBFReadStringAttribute(table, record, field);
    if (!raw) return {};
    const QByteArray bytes(raw);
    switch (type) {
    case 'D':
        if (bytes.size() == 8)
            return QString::fromLatin1(bytes.left(4) + '-' + bytes.mid(4, 2) + '-' + bytes.mid(6, 2));
        return QString::fromLatin1(bytes.trimmed());
    case 'N':
    case 'F':
        return QString::fromLatin1(bytes.trimmed());
    default:
        return decoder.decode(bytes);
    }
}
} // namespace

StringTable readDbaseTable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) return StringTable::failure(QStringLiteral("找不到文件，或它不是文件。"));

    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openExact;
    hooks.Error = keepError;
    t_path = QFile::encodeName(info.absoluteFilePath());
    t_error.clear();
    std::unique_ptr<DBFInfo, CloseTable> table(DBFOpenLL(t_path.constData(), "rb", &hooks));
    if (!table)
        return StringTable::failure(QStringLiteral("不是可读的 dBASE 表。") + t_error);

    const int records = DBFGetRecordCount(table.get());
    const int fields = DBFGetFieldCount(table.get());
    // shapelib reads a cut-off record as blanks; find the cut before reading.
    const qint64 whole = qint64(table->nHeaderLength) + qint64(records) * table->nRecordLength;
    if (info.size() < whole) {
        const qint64 complete = table->nRecordLength > 0
                                    ? (info.size() - table->nHeaderLength) / table->nRecordLength
                                    : 0;
        return StringTable::failure(QStringLiteral("文件不完整：第 %1 条记录被截断（表头说有 %2 条记录）。")
                                        .arg(qMax<qint64>(complete, 0) + 1)
                                        .arg(records));
    }

    CodePageDecoder decoder(dbaseCodePage(static_cast<unsigned char>(table->iLanguageDriver)));
    std::vector<char> types(size_t(qMax(fields, 0)));
    for (int f = 0; f < fields; ++f)
        types[size_t(f)] = DBFGetNativeFieldType(table.get(), f);

    StringTable out;
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(table.get(), r)) continue;
        QStringList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f)
            row.append(fieldText(table.get(), r, f, types[size_t(f)], decoder));
        if (!t_error.isEmpty())
            return StringTable::failure(QStringLiteral("第 %1 条记录读不出来：%2").arg(r + 1).arg(t_error));
        out.rows.append(row);
        out.numbers.push_back(r + 1);
    }
    return out;
}

} // namespace pf::office
