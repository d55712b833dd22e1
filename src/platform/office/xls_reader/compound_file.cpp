#include "platform/office/xls_reader/compound_file.h"

#include "platform/office/xls_reader/little_endian.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace xls {

namespace {
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kDirectoryEntry = 128;
constexpr uint32_t kMiniSector = 64;

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return lowerAscii(x) == lowerAscii(y); });
}

class Document {
public:
    explicit Document(Bytes file) : m_file(file) {}

    bool open()
    {
        if (!isCompoundDocument(m_file) || m_file.size() < 512) return false;
        const int shift = u16(at(0x1E));
        if ((shift != 9 && shift != 12) || u16(at(0x20)) != 6) return false;
        m_sector = size_t(1) << shift;
        m_sectorsInFile = m_file.size() / m_sector;
        return readFat();
    }

    std::optional<Stream> stream(std::initializer_list<std::u16string_view> names, bool* broken) const
    {
        // A directory that runs past the file's end is a copy cut short, not a file without a workbook.
        const std::vector<uint8_t> directory = chain(m_fat, u32(at(0x30)), UINT64_MAX, broken);
        if (*broken) return std::nullopt;
        bool found = false;
        uint32_t rootStart = kEndOfChain, start = 0, size = 0;
        for (std::u16string_view wanted : names) {
            for (size_t e = 0; e + kDirectoryEntry <= directory.size(); e += kDirectoryEntry) {
                const uint8_t* entry = directory.data() + e;
                // At most 31 characters and a terminating zero fit in the entry's 64 bytes.
                const size_t chars = size_t(std::clamp(int(u16(entry + 0x40)) / 2 - 1, 0, 31));
                std::u16string name(chars, u'\0');
                for (size_t i = 0; i < chars; ++i) name[i] = char16_t(u16(entry + 2 * i));
                const int type = entry[0x42];
                if (type == 5) rootStart = u32(entry + 0x74);
                if (type == 2 && !found && sameName(name, wanted)) {
                    found = true;
                    start = u32(entry + 0x74);
                    size = u32(entry + 0x78);
                }
            }
            if (found) break;
        }
        if (!found) return std::nullopt;
        Stream stream;
        if (size >= u32(at(0x38))) {
            if (const std::optional<Bytes> inPlace = contiguous(start, size)) {
                stream.bytes = *inPlace;
                return stream;
            }
            stream.gathered = chain(m_fat, start, size);
        } else if (rootStart != kEndOfChain) {
            const std::vector<uint8_t> ministream = chain(m_fat, rootStart);
            const std::vector<uint8_t> table = chain(m_fat, u32(at(0x3C)));
            std::vector<uint32_t> miniFat(table.size() / 4);
            for (size_t i = 0; i < miniFat.size(); ++i) miniFat[i] = u32(table.data() + 4 * i);
            stream.gathered = follow(miniFat, start, ministream.size() / kMiniSector, kMiniSector, size,
                                     [&](uint32_t n) -> const uint8_t* {
                                         if ((uint64_t(n) + 1) * kMiniSector > ministream.size()) return nullptr;
                                         return ministream.data() + size_t(n) * kMiniSector;
                                     });
        }
        if (stream.gathered.size() < size) { // its sectors end before it does
            *broken = true;
            return std::nullopt;
        }
        stream.gathered.resize(size);
        stream.bytes = stream.gathered;
        return stream;
    }

private:
    const uint8_t* at(size_t offset) const { return m_file.data() + offset; }
    // Sector n's bytes inside the file, null when it lies beyond the end.
    const uint8_t* sector(uint32_t n) const
    {
        const uint64_t start = (uint64_t(n) + 1) * m_sector;
        if (start + m_sector > m_file.size()) return nullptr;
        return m_file.data() + start;
    }

    bool readFat()
    {
        // No table can name more sectors than the file holds: a header or a
        // chain that says otherwise (or loops) must not grow them beyond that.
        std::vector<uint32_t> fatSectors;
        for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(at(0x4C + 4 * i)));
        uint32_t next = u32(at(0x44));
        const size_t perSector = m_sector / 4 - 1;
        for (uint64_t n = std::min<uint64_t>(u32(at(0x48)), m_sectorsInFile); n > 0 && next < kEndOfChain; --n) {
            const uint8_t* s = sector(next);
            if (!s) return false;
            for (size_t i = 0; i < perSector; ++i) fatSectors.push_back(u32(s + 4 * i));
            next = u32(s + 4 * perSector);
        }
        fatSectors.resize(std::min<size_t>({fatSectors.size(), u32(at(0x2C)), m_sectorsInFile}));
        m_fat.reserve(fatSectors.size() * (m_sector / 4));
        for (uint32_t f : fatSectors) {
            const uint8_t* s = sector(f);
            if (!s) return false;
            for (size_t i = 0; i < m_sector / 4; ++i) m_fat.push_back(u32(s + 4 * i));
        }
        return true;
    }

    // The stream's bytes in the file when each of its sectors is followed by
    // the next one of its chain.
    std::optional<Bytes> contiguous(uint32_t start, uint32_t size) const
    {
        const uint64_t sectors = (uint64_t(size) + m_sector - 1) / m_sector;
        if (sectors == 0 || (uint64_t(start) + 1 + sectors) * m_sector > m_file.size()) return std::nullopt;
        for (uint64_t i = 0; i + 1 < sectors; ++i)
            if (start + i >= m_fat.size() || m_fat[start + i] != start + i + 1) return std::nullopt;
        return m_file.subspan((uint64_t(start) + 1) * m_sector, size);
    }

    // A chain of sectors through a table; a bad entry ends it, and a loop ends
    // once the chain is longer than the sectors there are. A chain that goes
    // on to a sector beyond the file or its table sets *cut.
    template <class Read>
    static std::vector<uint8_t> follow(const std::vector<uint32_t>& table, uint32_t start, uint64_t sectors,
                                       size_t size, uint64_t limit, Read read, bool* cut = nullptr)
    {
        constexpr uint32_t kFirstMarker = 0xFFFFFFFC; // this and above: end of chain, free, table sectors
        std::vector<uint8_t> out;
        out.reserve(size_t(std::min<uint64_t>(sectors * size, limit))); // no chain is longer than the file
        for (uint64_t steps = 0; steps < sectors && out.size() < limit; ++steps) {
            const uint8_t* s = start < table.size() ? read(start) : nullptr;
            if (!s) {
                if (cut && start < kFirstMarker) *cut = true;
                break;
            }
            out.insert(out.end(), s, s + size);
            start = table[start];
        }
        return out;
    }
    std::vector<uint8_t> chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t limit = UINT64_MAX,
                               bool* cut = nullptr) const
    {
        return follow(table, start, m_sectorsInFile, m_sector, limit, [this](uint32_t n) { return sector(n); }, cut);
    }

    Bytes m_file;
    size_t m_sector = 512;
    uint64_t m_sectorsInFile = 0;
    std::vector<uint32_t> m_fat;
};
} // namespace

std::optional<Stream> readStream(Bytes file, std::initializer_list<std::u16string_view> names, bool* broken)
{
    *broken = false;
    Document document(file);
    if (!document.open()) {
        *broken = true;
        return std::nullopt;
    }
    return document.stream(names, broken);
}

} // namespace xls
