#include "platform/office/xls_reader/compound_file.h"

#include "platform/office/xls_reader/little_endian.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace xls {

namespace {
constexpr uint32_t kFirstMarker = 0xFFFFFFFC; // this and above: free, end of chain, table sectors
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;     // a directory link to nothing
constexpr size_t kDirectoryEntry = 128;
constexpr uint32_t kMiniSector = 64;
constexpr uint8_t kStreamEntry = 2, kRootEntry = 5;

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return lowerAscii(x) == lowerAscii(y); });
}

// A chain's bytes, or that the chain is broken: it names a sector the file
// does not hold, or a stream's sectors end before its declared size.
struct Chain {
    std::vector<uint8_t> bytes;
    bool broken = false;
};

// Some writers end the file at the last byte its last sector uses instead of
// padding that sector out, and Excel reads such files. So a sector may be
// partly in the file: what it lacks was never written. A copy is cut short
// only where a byte that something needs is missing: a byte of a stream's
// declared size, a sector that a chain names, a directory entry that the
// directory tree links to. Table entries and directory entries that lie past
// the end describe nothing: they read as free and as empty.
class Document {
public:
    explicit Document(Bytes file) : m_file(file) {}

    bool open()
    {
        if (!isCompoundDocument(m_file) || m_file.size() < 512) return false;
        const int shift = u16(at(0x1E));
        if ((shift != 9 && shift != 12) || u16(at(0x20)) != 6) return false;
        m_sector = size_t(1) << shift;
        // No chain is longer than the sectors the file holds, the last one partly.
        m_sectorsInFile = m_file.size() <= m_sector ? 0 : (m_file.size() - 1) / m_sector;
        readFat();
        return true;
    }

    std::optional<Stream> stream(std::initializer_list<std::u16string_view> names, bool* broken)
    {
        Chain directory = chain(m_fat, u32(at(0x30)), std::nullopt, 0);
        if (directory.broken) return cut(broken);
        m_entries = directory.bytes.size() / kDirectoryEntry;
        m_directory = std::move(directory.bytes);
        // The root storage is the directory's first entry; only its own
        // streams count. A workbook embedded as an object lies in a storage
        // of its own, with a Workbook stream of its own.
        if (m_entries == 0 || entry(0)[0x42] != kRootEntry) return cut(broken);
        std::vector<uint32_t> children;
        if (!childrenOf(0, children)) return cut(broken);
        for (std::u16string_view wanted : names)
            for (uint32_t child : children)
                if (entry(child)[0x42] == kStreamEntry && sameName(nameOf(child), wanted))
                    return read(child, broken);
        return std::nullopt;
    }

private:
    const uint8_t* at(size_t offset) const { return m_file.data() + offset; }

    // Sector n's bytes in the file: all of it, or as much as the file holds of
    // the last one; empty when it starts at or beyond the end.
    Bytes sector(uint32_t n) const
    {
        const uint64_t start = (uint64_t(n) + 1) * m_sector;
        if (start >= m_file.size()) return {};
        return m_file.subspan(size_t(start), size_t(std::min<uint64_t>(m_sector, m_file.size() - start)));
    }

    // Table entries from a sector's bytes; those past the file's end read as free.
    static void appendEntries(std::vector<uint32_t>& table, Bytes bytes, size_t sectorSize)
    {
        for (size_t i = 0; i < sectorSize / 4; ++i) table.push_back(4 * i + 4 <= bytes.size() ? u32(bytes.data() + 4 * i) : kFree);
    }

    void readFat()
    {
        // No table can name more sectors than the file holds: a header or a
        // chain that says otherwise (or loops) must not grow them beyond that.
        std::vector<uint32_t> fatSectors;
        for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(at(0x4C + 4 * i)));
        uint32_t next = u32(at(0x44));
        for (uint64_t n = std::min<uint64_t>(u32(at(0x48)), m_sectorsInFile); n > 0 && next < kFirstMarker; --n) {
            std::vector<uint32_t> more;
            appendEntries(more, sector(next), m_sector);
            next = more.back();
            fatSectors.insert(fatSectors.end(), more.begin(), more.end() - 1);
        }
        fatSectors.resize(std::min<size_t>({fatSectors.size(), u32(at(0x2C)), m_sectorsInFile}));
        m_fat.reserve(fatSectors.size() * (m_sector / 4));
        for (uint32_t f : fatSectors) appendEntries(m_fat, f < kFirstMarker ? sector(f) : Bytes{}, m_sector);
    }

    // A chain of sectors through a table, each read by `read` (a sector's
    // bytes, fewer for the file's last one, empty for one it does not hold).
    // A bad entry ends it, and a loop ends once the chain is longer than the
    // sectors there are. Without a declared size (`size`), the whole chain is
    // read, a last sector's missing bytes filled with `fill` (empty entries,
    // free table entries); with one, the chain must hold that many bytes.
    template <class Read>
    static Chain follow(const std::vector<uint32_t>& table, uint32_t start, uint64_t sectors, size_t sectorSize,
                        std::optional<uint64_t> size, uint8_t fill, Read read)
    {
        Chain c;
        const uint64_t limit = size.value_or(UINT64_MAX);
        c.bytes.reserve(size_t(std::min<uint64_t>(sectors * sectorSize, limit))); // no chain is longer than the file
        for (uint64_t steps = 0; steps < sectors && c.bytes.size() < limit && start < kFirstMarker; ++steps) {
            const Bytes s = start < table.size() ? read(start) : Bytes{};
            if (s.empty()) break; // a sector the file does not hold
            c.bytes.insert(c.bytes.end(), s.begin(), s.end());
            if (s.size() < sectorSize) { // the file's last sector, partly there
                if (!size) c.bytes.resize(c.bytes.size() + sectorSize - s.size(), fill);
                start = kFree; // nothing past the end goes on
                break;
            }
            start = table[start];
        }
        if (size) {
            c.broken = c.bytes.size() < *size;
            c.bytes.resize(std::min<uint64_t>(c.bytes.size(), *size));
        } else {
            c.broken = start < kFirstMarker; // the chain goes on to a sector not there
        }
        return c;
    }
    Chain chain(const std::vector<uint32_t>& table, uint32_t start, std::optional<uint64_t> size, uint8_t fill) const
    {
        return follow(table, start, m_sectorsInFile, m_sector, size, fill, [this](uint32_t n) { return sector(n); });
    }

    const uint8_t* entry(uint32_t n) const { return m_directory.data() + size_t(n) * kDirectoryEntry; }

    std::u16string nameOf(uint32_t n) const
    {
        // At most 31 characters and a terminating zero fit in the entry's 64 bytes.
        const size_t chars = size_t(std::clamp(int(u16(entry(n) + 0x40)) / 2 - 1, 0, 31));
        std::u16string name(chars, u'\0');
        for (size_t i = 0; i < chars; ++i) name[i] = char16_t(u16(entry(n) + 2 * i));
        return name;
    }

    // The entries of a storage's own children: the tree of siblings under its
    // child link. False when a link names an entry the directory does not
    // hold (a copy cut short) or the tree loops.
    bool childrenOf(uint32_t storage, std::vector<uint32_t>& children) const
    {
        std::vector<bool> seen(m_entries, false);
        std::vector<uint32_t> pending{u32(entry(storage) + 0x4C)};
        while (!pending.empty()) {
            const uint32_t n = pending.back();
            pending.pop_back();
            if (n == kNoEntry) continue;
            if (n >= m_entries || seen[n] || entry(n)[0x42] == 0) return false;
            seen[n] = true;
            children.push_back(n);
            pending.push_back(u32(entry(n) + 0x44)); // left sibling
            pending.push_back(u32(entry(n) + 0x48)); // right sibling
        }
        std::sort(children.begin(), children.end()); // the directory's order, whatever the tree's shape
        return true;
    }

    // A stream's bytes, in place when its sectors follow one another in the file.
    std::optional<Stream> read(uint32_t n, bool* broken) const
    {
        const uint32_t start = u32(entry(n) + 0x74), size = u32(entry(n) + 0x78);
        Stream stream;
        if (size >= u32(at(0x38))) {
            if (const std::optional<Bytes> inPlace = contiguous(start, size)) {
                stream.bytes = *inPlace;
                return stream;
            }
            Chain c = chain(m_fat, start, size, 0);
            if (c.broken) return cut(broken);
            stream.gathered = std::move(c.bytes);
        } else {
            // Small streams lie in the mini stream: the root entry's chain, as
            // long as the root entry says, cut into 64-byte sectors.
            const Chain ministream = chain(m_fat, u32(entry(0) + 0x74), u32(entry(0) + 0x78), 0);
            const Chain table = chain(m_fat, u32(at(0x3C)), std::nullopt, 0xFF);
            if (ministream.broken || table.broken) return cut(broken);
            std::vector<uint32_t> miniFat(table.bytes.size() / 4);
            for (size_t i = 0; i < miniFat.size(); ++i) miniFat[i] = u32(table.bytes.data() + 4 * i);
            const uint64_t miniSectors = (ministream.bytes.size() + kMiniSector - 1) / kMiniSector;
            Chain c = follow(miniFat, start, miniSectors, kMiniSector, size, 0, [&](uint32_t m) {
                const size_t from = size_t(m) * kMiniSector;
                if (from >= ministream.bytes.size()) return Bytes{};
                return Bytes(ministream.bytes).subspan(from, std::min<size_t>(kMiniSector, ministream.bytes.size() - from));
            });
            if (c.broken) return cut(broken);
            stream.gathered = std::move(c.bytes);
        }
        stream.bytes = stream.gathered;
        return stream;
    }

    // The stream's bytes in the file when each of its sectors is followed by
    // the next one of its chain.
    std::optional<Bytes> contiguous(uint32_t start, uint32_t size) const
    {
        const uint64_t sectors = (uint64_t(size) + m_sector - 1) / m_sector;
        if (sectors == 0 || (uint64_t(start) + 1) * m_sector + size > m_file.size()) return std::nullopt;
        for (uint64_t i = 0; i + 1 < sectors; ++i)
            if (start + i >= m_fat.size() || m_fat[start + i] != start + i + 1) return std::nullopt;
        return m_file.subspan((uint64_t(start) + 1) * m_sector, size);
    }

    static std::nullopt_t cut(bool* broken)
    {
        *broken = true;
        return std::nullopt;
    }

    Bytes m_file;
    size_t m_sector = 512;
    uint64_t m_sectorsInFile = 0;
    std::vector<uint32_t> m_fat;
    std::vector<uint8_t> m_directory;
    size_t m_entries = 0;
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
