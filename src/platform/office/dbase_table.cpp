#include "platform/office/dbase_table.h"

#include "platform/office/code_page.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <shapefil.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf::office {

namespace {
// shapelib's hooks take no user data: the path to open and whether reading
// failed (its words are a library's, not the shop's) live here for the one
// table that is read on this thread.
thread_local QByteArray t_path;
thread_local QString t_error;

// The table's bytes, mapped: shapelib reads its records one after another
// from memory instead of through a seek and a read of the file each.
struct MappedFile {
    const char* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

MappedFile* mapped(SAFile file) { return reinterpret_cast<MappedFile*>(file); }

SAFile openMapped(const char* requested, const char* access)
{
    // shapelib asks for "<base>.dbf" (and a ".cpg" beside it), rebuilt from the
    // name; open exactly the file chosen, whatever the case of its ending.
    if (!QByteArray(requested).toLower().endsWith(".dbf") || std::strchr(access, 'w') || std::strchr(access, '+'))
        return nullptr;
    const int fd = ::open(t_path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    auto* file = new MappedFile;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void* bytes = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) file->data = static_cast<const char*>(bytes), file->size = size_t(st.st_size);
    }
    ::close(fd);
    return reinterpret_cast<SAFile>(file);
}

SAOffset readMapped(void* into, SAOffset size, SAOffset count, SAFile handle)
{
    MappedFile* f = mapped(handle);
    if (size == 0) return 0;
    const SAOffset whole = std::min<SAOffset>(count, (f->size - std::min(f->at, f->size)) / size);
    if (whole > 0) std::memcpy(into, f->data + f->at, whole * size);
    f->at += whole * size;
    return whole;
}

SAOffset writeNothing(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset seekMapped(SAFile handle, SAOffset offset, int whence)
{
    MappedFile* f = mapped(handle);
    const SAOffset base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? f->size : 0;
    f->at = size_t(base + offset);
    return 0;
}

SAOffset tellMapped(SAFile handle) { return mapped(handle)->at; }
int flushNothing(SAFile) { return 0; }

int closeMapped(SAFile handle)
{
    MappedFile* f = mapped(handle);
    if (f->data) ::munmap(const_cast<char*>(f->data), f->size);
    delete f;
    return 0;
}

void keepError(const char* message) { t_error = QString::fromLocal8Bit(message); }

struct CloseTable {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};

class DbaseRows : public RowSource {
public:
    DbaseRows(std::unique_ptr<DBFInfo, CloseTable> table)
        : m_table(std::move(table)), m_decoder(dbaseCodePage(static_cast<unsigned char>(m_table->iLanguageDriver)))
    {
        m_records = DBFGetRecordCount(m_table.get());
        const int fields = DBFGetFieldCount(m_table.get());
        for (int f = 0; f < fields; ++f) m_types.push_back(DBFGetNativeFieldType(m_table.get(), f));
    }

    bool next(std::vector<QStringView>& fields) override
    {
        while (++m_record < m_records && DBFIsRecordDeleted(m_table.get(), m_record)) {}
        if (m_record >= m_records) return false;
        // Every field's text one after another, then views of them.
        m_text.resize(0);
        m_ends.clear();
        for (int f = 0; f < int(m_types.size()); ++f) {
            appendField(f);
            m_ends.push_back(m_text.size());
        }
        if (!t_error.isEmpty()) {
            m_failure = QStringLiteral("第 %1 条记录读不出来，文件已损坏。").arg(m_record + 1);
            return false;
        }
        fields.resize(m_types.size());
        for (size_t f = 0; f < m_types.size(); ++f) {
            const qsizetype start = f == 0 ? 0 : m_ends[f - 1];
            fields[f] = QStringView(m_text).mid(start, m_ends[f] - start);
        }
        return true;
    }
    QString place() const override { return QStringLiteral("第 %1 条记录").arg(m_record + 1); }
    QString failure() const override { return m_failure; }

private:
    void appendField(int field)
    {
        DBFHandle table = m_table.get();
        if (DBFIsAttributeNULL(table, m_record, field)) return;
        const char* raw = DBFReadStringAttribute(table, m_record, field);
        if (!raw) return;
        const QByteArray bytes = QByteArray::fromRawData(raw, qsizetype(std::strlen(raw)));
        switch (m_types[size_t(field)]) {
        case 'D':
            if (bytes.size() == 8) {
                m_text += QLatin1StringView(bytes.left(4)) + u'-' + QLatin1StringView(bytes.mid(4, 2)) + u'-'
                          + QLatin1StringView(bytes.mid(6, 2));
                return;
            }
            m_text += QLatin1StringView(bytes.trimmed());
            return;
        case 'N':
        case 'F': m_text += QLatin1StringView(bytes.trimmed()); return;
        default: m_decoder.decode(bytes, m_text);
        }
    }

    std::unique_ptr<DBFInfo, CloseTable> m_table;
    CodePageDecoder m_decoder;
    std::vector<char> m_types;
    int m_records = 0;
    int m_record = -1;
    QString m_text;
    std::vector<qsizetype> m_ends;
    QString m_failure;
};
} // namespace

std::unique_ptr<RowSource> openDbaseTable(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *why = QStringLiteral("找不到文件，或它不是文件。");
        return nullptr;
    }
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openMapped;
    hooks.FRead = readMapped;
    hooks.FWrite = writeNothing;
    hooks.FSeek = seekMapped;
    hooks.FTell = tellMapped;
    hooks.FFlush = flushNothing;
    hooks.FClose = closeMapped;
    hooks.Error = keepError;
    t_path = QFile::encodeName(info.absoluteFilePath());
    t_error.clear();
    std::unique_ptr<DBFInfo, CloseTable> table(DBFOpenLL(t_path.constData(), "rb", &hooks));
    if (!table) {
        *why = QStringLiteral("不是可读的 dBASE 表。");
        return nullptr;
    }
    const int records = DBFGetRecordCount(table.get());
    // shapelib reads a cut-off record as blanks; find the cut before reading.
    const qint64 whole = qint64(table->nHeaderLength) + qint64(records) * table->nRecordLength;
    if (info.size() < whole) {
        const qint64 complete = table->nRecordLength > 0
                                    ? (info.size() - table->nHeaderLength) / table->nRecordLength
                                    : 0;
        *why = QStringLiteral("文件不完整：第 %1 条记录被截断（表头说有 %2 条记录）。")
                   .arg(qMax<qint64>(complete, 0) + 1)
                   .arg(records);
        return nullptr;
    }
    return std::make_unique<DbaseRows>(std::move(table));
}

} // namespace pf::office
