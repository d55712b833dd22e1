#pragma once
// One record of a workbook stream with the CONTINUE records that carry its
// data on, and a reader of those bytes front to back, across the records'
// borders, with bounds checks.
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace xls {

enum class Biff : uint8_t { Five, Eight }; // Excel 5/95, Excel 97-2003

struct Record {
    uint16_t type = 0;
    Bytes data;                  // the record's own bytes
    std::span<const Bytes> more; // the bytes of the CONTINUE records after it, in order

    size_t size() const
    {
        size_t n = data.size();
        for (Bytes b : more) n += b.size();
        return n;
    }
};

class RecordReader {
public:
    explicit RecordReader(const Record& r) : m_first(r.data), m_more(r.more) {}

    // The next `n` bytes into `out` (skipped when `out` is null); false when
    // the record ends before.
    bool take(size_t n, uint8_t* out = nullptr)
    {
        while (n > 0) {
            if (!settle()) return false;
            const Bytes part = current();
            const size_t here = std::min(n, part.size() - m_at);
            if (out) {
                std::memcpy(out, part.data() + m_at, here);
                out += here;
            }
            m_at += here;
            n -= here;
        }
        return true;
    }
    bool u8(uint8_t& v) { return take(1, &v); }
    bool u16(uint16_t& v)
    {
        uint8_t b[2];
        if (!take(2, b)) return false;
        v = xls::u16(b);
        return true;
    }
    bool u32(uint32_t& v)
    {
        uint8_t b[4];
        if (!take(4, b)) return false;
        v = xls::u32(b);
        return true;
    }
    // The bytes left in the current part (its own record or one CONTINUE).
    Bytes restOfPart() const { return current().subspan(m_at); }
    void advance(size_t n) { m_at += n; } // within restOfPart()
    // Moves to the next part once the current one is read; false at the end.
    bool nextPart()
    {
        if (m_part >= m_more.size()) return false;
        ++m_part;
        m_at = 0;
        return true;
    }
    // Every byte read.
    bool done()
    {
        while (m_at == current().size() && m_part < m_more.size()) nextPart();
        return m_at == current().size();
    }
    size_t left() const
    {
        size_t n = current().size() - m_at;
        for (size_t i = m_part; i < m_more.size(); ++i) n += m_more[i].size();
        return n;
    }

private:
    Bytes current() const { return m_part == 0 ? m_first : m_more[m_part - 1]; }
    // Skips over parts read to their end; false when nothing is left.
    bool settle()
    {
        while (m_at == current().size())
            if (!nextPart()) return false;
        return true;
    }

    Bytes m_first;
    std::span<const Bytes> m_more;
    size_t m_part = 0; // 0 the record's own bytes, then the CONTINUE records
    size_t m_at = 0;
};

} // namespace xls
