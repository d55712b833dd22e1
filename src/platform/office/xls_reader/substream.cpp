#include "platform/office/xls_reader/substream.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"

#include <algorithm>
#include <utility>

namespace xls {

using namespace record_type;

namespace {
constexpr uint16_t kGlobalsKind = 0x0005, kWorksheetKind = 0x0010, kChartKind = 0x0020;
} // namespace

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

// Excel 95 writes the version of Excel 97 into its sheets' BOF records.
bool Substream::bofFits(Bytes data, uint16_t kind) const
{
    const RecordRule& bof = *recordRule(kBof);
    if (!(m_biff == Biff::Eight ? bof.biff8 : bof.biff5).holds(data.size())) return false;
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

// A record with a rule: its place, size, content and count.
bool Substream::ruled(const RecordRule& rule, const Record& r)
{
    const uint8_t place = m_kind == Kind::Globals ? kGlobals : kSheet | kCellTable;
    if (!(rule.places & place)) return fail("a record where it cannot stand");
    const SizeRange& size = m_biff == Biff::Eight ? rule.biff8 : rule.biff5;
    if (!size.holds(r.data.size())) return fail("a record of another size");
    if (!r.more.empty() && size.min == size.max) return fail("a CONTINUE record after a record of a fixed size");
    if (rule.fits && !rule.fits(r, m_biff)) return fail("a record whose content does not fill it");
    if (rule.once) {
        if (std::find(m_seen.begin(), m_seen.end(), r.type) != m_seen.end()) return fail("a second record of one that stands once");
        m_seen.push_back(r.type);
    }
    return true;
}

// A block of rows starts with its ROW records and ends in a DBCELL record
// that points back at the first of them. A DBCELL of no rows ends no block:
// it is the whole table of an empty sheet (as Gnumeric writes it), or the
// first of a table that goes on in blocks.
bool Substream::blockInPlace(uint16_t type, Bytes data)
{
    if (m_tableStart == kNone) m_tableStart = m_record;
    if (m_afterDbCell && type != kRow) return fail("a block of rows that does not start with its ROW records");
    m_afterDbCell = type == kDbCell;
    if (type == kRow) {
        if (m_blockStart == kNone) m_blockStart = m_record;
        return true;
    }
    if (type != kDbCell) return true;
    const size_t blockStart = std::exchange(m_blockStart, kNone);
    if (blockStart == kNone) return m_record == m_tableStart || fail("a DBCELL record that ends no block of rows");
    return m_record - blockStart == u32(data.data()) || fail("a DBCELL record that does not point at the first row of its block");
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
            if (type == kBof && !bofFits(data, kChartKind)) return fail("a BOF record of another kind in a chart");
            m_depth += type == kBof ? 1 : type == kEof ? -1 : 0;
            continue;
        }
        const RecordRule* rule = recordRule(type);
        // The cell table is one run: a record that is no part of it ends it
        // (but for those that may stand among the cells).
        const uint8_t places = rule ? rule->places : 0;
        if (places & kCellTable) {
            if (m_phase == Phase::After) return fail("the cell table is not one run");
            if (!m_more.empty() && !rule->continued) return fail("a CONTINUE record after a cell that never continues");
            m_phase = Phase::Cells;
        } else if (m_phase == Phase::Cells && !(places & kAmongCells)) {
            m_phase = Phase::After;
        }
        if (!rule) continue; // a record the reader reads over, as Excel does
        r = Record{type, data, m_more};
        if (!ruled(*rule, r)) return false;
        if (type == kEof) {
            m_ended = true;
            return false;
        }
        if (type == kBof) { // a chart, only in a worksheet
            if (m_kind != Kind::Worksheet || !bofFits(data, kChartKind)) return fail("a BOF record inside a substream");
            ++m_depth;
            continue;
        }
        // (Most of the table's records are cells within a block.)
        const bool blockEdge = type == kRow || type == kDbCell || m_afterDbCell || m_tableStart == kNone;
        if (places & kCellTable && blockEdge && !blockInPlace(type, data)) return false;
        return true;
    }
}

size_t substreamEnd(Bytes stream, size_t at, uint16_t& kind)
{
    if (at > stream.size() || stream.size() - at < 8 || u16(stream.data() + at) != kBof) return 0;
    kind = u16(stream.data() + at + 6);
    for (int depth = 0; stream.size() - at >= 4;) {
        const uint16_t type = u16(stream.data() + at);
        at += 4 + u16(stream.data() + at + 2);
        if (at > stream.size()) return 0;
        depth += type == kBof ? 1 : type == kEof ? -1 : 0;
        if (depth == 0) return at;
    }
    return 0;
}

} // namespace xls
