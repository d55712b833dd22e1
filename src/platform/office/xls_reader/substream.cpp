#include "platform/office/xls_reader/substream.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"

#include <algorithm>
#include <iterator>

namespace xls {

using namespace record_type;

Substream::Substream(Bytes stream, size_t at, Kind kind, Biff biff) : m_stream(stream), m_at(at), m_kind(kind), m_biff(biff) {}

// The next record's header and bytes; false where the stream ends before.
bool Substream::read(uint16_t& type, Bytes& data)
{
    if (m_at > m_stream.size() || m_stream.size() - m_at < 4) return false;
    const uint8_t* head = m_stream.data() + m_at;
    const size_t length = u16(head + 2);
    if (m_stream.size() - m_at - 4 < length) return false;
    type = u16(head);
    data = m_stream.subspan(m_at + 4, length);
    m_at += 4 + length;
    return true;
}

namespace {
bool bofSizeFits(size_t size, Biff biff)
{
    const RecordRule& bof = *recordRule(kBof);
    return (biff == Biff::Eight ? bof.biff8 : bof.biff5).holds(size);
}
} // namespace

// Excel 95 writes the version of Excel 97 into its sheets' BOF records.
bool Substream::bofFits(Bytes data, uint16_t kind) const
{
    if (!bofSizeFits(data.size(), m_biff)) return false;
    const uint16_t version = u16(data.data());
    return (version == 0x0600 || (m_biff == Biff::Five && version == 0x0500)) && u16(data.data() + 2) == kind;
}

bool Substream::start()
{
    m_started = true;
    uint16_t type;
    Bytes data;
    if (!read(type, data) || type != kBof || !bofFits(data, m_kind == Kind::Globals ? kGlobalsKind : kWorksheetKind))
        return fail("no BOF record of its kind where the substream starts");
    return true;
}

// A record with a rule: its size and content.
bool Substream::ruled(const RecordRule& rule, const Record& r)
{
    const SizeRange& size = m_biff == Biff::Eight ? rule.biff8 : rule.biff5;
    if (!size.holds(r.data.size())) return fail("a record of another size");
    if (!r.more.empty() && !rule.continued) return fail("a CONTINUE record after a record whose size is told");
    if (rule.fits && !rule.fits(r, m_biff)) return fail("a record that does not hold what its type holds");
    return true;
}

bool Substream::next(Record& r)
{
    if (m_ended || m_why) return false;
    if (!m_started && !start()) return false;
    while (true) {
        m_record = m_at;
        uint16_t type;
        Bytes data;
        if (!read(type, data)) return fail("the stream ends before the substream does");
        // No writer writes a record of type 0 (Excel 2's DIMENSIONS): zero
        // bytes where a record starts were zeroed.
        if (type == 0) return fail("zero bytes where a record starts");
        if (type == kContinue) return fail("a CONTINUE record after none");
        m_more.clear();
        uint16_t moreType;
        Bytes more;
        for (size_t at = m_at; m_stream.size() - at >= 4 && u16(m_stream.data() + at) == kContinue; at = m_at) {
            if (!read(moreType, more)) return fail("the stream ends before the substream does");
            m_more.push_back(more);
        }
        if (m_depth > 1) { // inside a chart
            m_depth += type == kBof ? 1 : type == kEof ? -1 : 0;
            continue;
        }
        const RecordRule* rule = recordRule(type);
        if (!rule) continue; // a record the reader reads over, as Excel does
        r = Record{type, data, m_more};
        if (!ruled(*rule, r)) return false;
        if (type == kEof) {
            m_ended = true;
            return false;
        }
        if (type == kBof) { // a substream inside a worksheet (a chart); the globals hold none
            if (m_kind != Kind::Worksheet) return fail("a BOF record that pairs with no EOF record");
            ++m_depth;
            continue;
        }
        return true;
    }
}

std::optional<uint16_t> bofKind(Bytes stream, size_t at, Biff biff)
{
    // Globals, a Visual Basic module, a worksheet (or dialog), a chart, a
    // macro sheet, a workspace: no BOF record says anything else.
    static constexpr uint16_t kKinds[] = {kGlobalsKind, 0x0006, kWorksheetKind, 0x0020, 0x0040, 0x0100};
    if (at > stream.size() || stream.size() - at < 4 || u16(stream.data() + at) != kBof) return std::nullopt;
    const size_t length = u16(stream.data() + at + 2);
    if (!bofSizeFits(length, biff) || stream.size() - at - 4 < length) return std::nullopt;
    const uint16_t kind = u16(stream.data() + at + 6);
    if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return std::nullopt;
    return kind;
}

} // namespace xls
