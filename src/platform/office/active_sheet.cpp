#include "platform/office/active_sheet.h"

#include <QtEndian>
#include <limits>
#include <optional>
#include <vector>

namespace pf::office {

namespace {
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kWindow1 = 0x003D, kBoundSheet = 0x0085;

// The compound file's sectors and its allocation tables, just enough to read
// one stream; every read is bounds-checked, and a broken file reads as nothing.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& bytes) : m_bytes(bytes) {}

    // The first `limit` bytes (or fewer) of the stream of either name.
    std::optional<QByteArray> stream(const QString& nameA, const QString& nameB, qint64 limit)
    {
        if (m_bytes.size() < 512 || !m_bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            return std::nullopt;
        const int shift = u16(0x1E), miniShift = u16(0x20);
        if (shift != 9 && shift != 12) return std::nullopt;
        if (miniShift != 6) return std::nullopt;
        m_sector = 1 << shift;
        if (!readFat()) return std::nullopt;
        const QByteArray dir = chain(u32(0x30));
        std::optional<QByteArray> root;
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            // At most 31 characters and a terminating zero fit in the entry's 64 bytes.
            const int chars = qBound(0, qFromLittleEndian<quint16>(dir.constData() + at + 0x40) / 2 - 1, 31);
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at), chars);
            const int type = quint8(dir[at + 0x42]);
            const quint32 start = qFromLittleEndian<quint32>(dir.constData() + at + 0x74);
            const quint32 size = qFromLittleEndian<quint32>(dir.constData() + at + 0x78);
            if (type == 5) root = chain(start);
            if (type != 2) continue;
            if (name.compare(nameA, Qt::CaseInsensitive) && name.compare(nameB, Qt::CaseInsensitive)) continue;
            const qint64 wanted = qMin<qint64>(size, limit);
            if (size >= u32(0x38)) return chain(start, wanted).left(wanted);
            if (!root) return std::nullopt;
            return miniChain(*root, start).left(wanted);
        }
        return std::nullopt;
    }

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + at); }
    // Sector n's bytes inside the file, null when it lies beyond the end.
    const char* sector(quint32 n) const
    {
        const qint64 at = (qint64(n) + 1) * m_sector;
        if (at + m_sector > m_bytes.size()) return nullptr;
        return m_bytes.constData() + at;
    }
    static void appendEntries(std::vector<quint32>& table, const char* s, int count)
    {
        for (int i = 0; i < count; ++i) table.push_back(qFromLittleEndian<quint32>(s + 4 * i));
    }

    bool readFat()
    {
        // No table can name more sectors than the file holds: a header or a
        // chain that says otherwise (or loops) must not grow them beyond that.
        const qint64 sectorsInFile = m_bytes.size() / m_sector;
        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(0x4C + 4 * i));
        quint32 next = u32(0x44);
        for (qint64 n = qMin<qint64>(u32(0x48), sectorsInFile); n > 0 && next < kEndOfChain; --n) {
            const char* s = sector(next);
            if (!s) return false;
            const int perSector = m_sector / 4 - 1;
            appendEntries(fatSectors, s, perSector);
            next = qFromLittleEndian<quint32>(s + 4 * perSector);
        }
        fatSectors.resize(qMin<size_t>(qMin<size_t>(fatSectors.size(), u32(0x2C)), size_t(sectorsInFile)));
        for (quint32 f : fatSectors) {
            const char* s = sector(f);
            if (!s) return false;
            appendEntries(m_fat, s, m_sector / 4);
        }
        return true;
    }

    // A chain of sectors through a table; a bad entry ends it, and a loop ends
    // once the chain is longer than the sectors there are.
    template <class Read>
    static QByteArray follow(const std::vector<quint32>& table, quint32 start, qint64 sectors, int size,
                             qint64 limit, Read read)
    {
        QByteArray out;
        out.reserve(qsizetype(qMin(sectors * size, limit))); // no chain is longer than the file
        for (qint64 steps = 0; start < table.size() && steps < sectors && out.size() < limit; ++steps) {
            const char* s = read(start);
            if (!s) break;
            out.append(s, size);
            start = table[start];
        }
        return out;
    }
    QByteArray chain(quint32 start, qint64 limit = std::numeric_limits<qint64>::max()) const
    {
        return follow(m_fat, start, m_bytes.size() / m_sector, m_sector, limit,
                      [this](quint32 n) { return sector(n); });
    }
    QByteArray miniChain(const QByteArray& ministream, quint32 start) const
    {
        std::vector<quint32> miniFat;
        const QByteArray table = chain(u32(0x3C));
        appendEntries(miniFat, table.constData(), int(table.size() / 4));
        return follow(miniFat, start, ministream.size() / 64, 64, ministream.size(), [&](quint32 n) -> const char* {
            if ((qint64(n) + 1) * 64 > ministream.size()) return nullptr;
            return ministream.constData() + qint64(n) * 64;
        });
    }

    const QByteArray& m_bytes;
    int m_sector = 512;
    std::vector<quint32> m_fat;
};
} // namespace

unsigned short activeWorksheet(const QByteArray& file)
{
    CompoundFile compound(file);
    // The window and sheet records come early, before the shared strings.
    constexpr qint64 kGlobalsRead = 256 * 1024;
    const auto book = compound.stream(QStringLiteral("Workbook"), QStringLiteral("Book"), kGlobalsRead);
    if (!book) return 0;
    // The globals part: from the first BOF to its EOF.
    std::optional<int> activeTab;
    std::vector<bool> isWorksheet;
    for (qsizetype at = 0; at + 4 <= book->size();) {
        const quint16 type = qFromLittleEndian<quint16>(book->constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(book->constData() + at + 2);
        const char* data = book->constData() + at + 4;
        if (at + 4 + length > book->size()) break;
        if (at == 0 && type != kBof) return 0;
        if (type == kEof) break;
        if (type == kWindow1 && length >= 12 && !activeTab) activeTab = qFromLittleEndian<quint16>(data + 10);
        if (type == kBoundSheet && length >= 6) isWorksheet.push_back(quint8(data[5]) == 0);
        at += 4 + length;
    }
    if (!activeTab || size_t(*activeTab) >= isWorksheet.size() || !isWorksheet[size_t(*activeTab)]) return 0;
    unsigned short index = 0;
    for (int tab = 0; tab < *activeTab; ++tab) index += isWorksheet[size_t(tab)] ? 1 : 0;
    return index;
}

} // namespace pf::office
