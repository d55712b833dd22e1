#include "platform/office/xls_reader/substream.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"

#include <algorithm>
#include <utility>

namespace xls {

using namespace record_type;

namespace {
constexpr uint16_t kGlobalsKind = 0x0005, kWorksheetKind = 0x0010, kChartKind = 0x0020;

// Records of one cell or of a run of cells in a row.
bool isCell(uint16_t type)
{
    switch (type) {
    case kFormula: case kBlank: case kNumber: case kLabel: case kBoolErr: case kRk:
    case kMulRk: case kMulBlank: case kLabelSst: case kRString: return true;
    default: return false;
    }
}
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

bool Substream::bofFits(Bytes data, uint16_t kind) const
{
    const uint16_t version = m_biff == Biff::Eight ? 0x0600 : 0x0500;
    return data.size() == (m_biff == Biff::Eight ? 16u : 8u) && u16(data.data()) == version
           && u16(data.data() + 2) == kind;
}

bool Substream::start()
{
    m_started = true;
    uint16_t type;
    Bytes data;
    return read(type, data) && type == kBof && bofFits(data, m_kind == Kind::Globals ? kGlobalsKind : kWorksheetKind);
}

// Whether a record may stand here; a worksheet's cell table is one run,
// after the records that go before the cells and before those that go
// after them.
bool Substream::placed(uint8_t places)
{
    if (m_kind == Kind::Globals) return places & kGlobals;
    const bool head = places & kSheetHead, tail = places & kSheetTail;
    if (places & kCellTable) {
        if (m_phase == Phase::Tail) return false;
        m_phase = Phase::Cells;
        return true;
    }
    if (!head && !tail) return false;
    if (!tail) return m_phase == Phase::Head;
    if (!head || m_phase == Phase::Cells) m_phase = Phase::Tail;
    return true;
}

// The rows named by DIMENSIONS, and those the cells stand in.
void Substream::note(const Record& r)
{
    const uint8_t* d = r.data.data();
    if (r.type == kDimensions) {
        m_dimensions = true;
        const bool b8 = m_biff == Biff::Eight;
        m_namedFirst = b8 ? u32(d) : u16(d);
        m_namedEnd = b8 ? u32(d + 4) : u16(d + 2);
    } else if (isCell(r.type)) {
        m_firstRow = std::min<uint32_t>(m_firstRow, u16(d));
        m_lastRow = std::max<uint32_t>(m_lastRow, u16(d));
    }
}

// Every worksheet names the rows its cells take (DIMENSIONS; writers of
// every kind write it). Where it names rows, its first and last rows hold
// cells and none stands beyond them: a row lost from either end, or one too
// many, shows; and a record whose length swallowed the cell table, the
// DIMENSIONS record with it, shows by its absence.
bool Substream::rowsAsNamed() const
{
    if (m_kind != Kind::Worksheet) return true;
    if (!m_dimensions) return false;
    if (m_namedEnd <= m_namedFirst) return true;
    return m_firstRow == m_namedFirst && m_lastRow + 1 == m_namedEnd;
}

bool Substream::next(Record& r)
{
    if (m_ended || m_damaged) return false;
    if (!m_started && !start()) return fail();
    while (true) {
        uint16_t type;
        Bytes data;
        if (!read(type, data)) return fail(); // the stream ends before the substream does
        const RecordRule* rule = recordRule(type);
        if (!rule || type == kContinue) return fail(); // no such record, or a CONTINUE after one that never goes on
        m_more.clear();
        uint16_t moreType;
        Bytes more;
        for (size_t at = m_at; m_stream.size() - at >= 4 && u16(m_stream.data() + at) == kContinue; at = m_at) {
            if (m_depth == 1 && !rule->continued) return fail();
            if (!read(moreType, more)) return fail();
            m_more.push_back(more);
        }
        if (m_depth > 1) { // inside a chart
            if (type == kBof && !bofFits(data, kChartKind)) return fail();
            if (type == kEof && !data.empty()) return fail();
            m_depth += type == kBof ? 1 : type == kEof ? -1 : 0;
            continue;
        }
        if (!(m_biff == Biff::Eight ? rule->biff8 : rule->biff5).holds(data.size())) return fail();
        if (type == kEof) {
            m_ended = true;
            return rowsAsNamed() ? false : fail();
        }
        if (type == kBof) { // a chart, only in a worksheet
            if (m_kind != Kind::Worksheet || !bofFits(data, kChartKind) || !placed(kSheetTail)) return fail();
            ++m_depth;
            continue;
        }
        r = Record{type, data, m_more};
        if (!placed(rule->places) || (rule->fits && !rule->fits(r, m_biff))) return fail();
        if (rule->after && rule->after != m_previous) return fail();
        if (rule->once || (rule->inOneRun && type != m_previous)) {
            if (std::find(m_seen.begin(), m_seen.end(), type) != m_seen.end()) return fail();
            m_seen.push_back(type);
        }
        m_previous = type;
        note(r);
        // A DBCELL record ends a block of rows and points at each of them.
        if (type == kRow) ++m_rowsInBlock;
        if (type == kDbCell && (data.size() - 4) / 2 != std::exchange(m_rowsInBlock, 0)) return fail();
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
