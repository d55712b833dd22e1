#pragma once
// The records of one substream of a workbook stream, the globals or a
// worksheet: from its BOF record to the EOF record that pairs with it, each
// record with the CONTINUE records that carry its data on, every one held
// to the record rules (record_rules.h). Records without a rule are read
// over, wherever they stand. Substreams inside a worksheet (its charts) are
// walked to their end but not handed out. Zero bytes where a record starts
// (no writer writes a record of type 0) were zeroed.
#include "platform/office/xls_reader/record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace xls {

// The kinds of substream a BOF record names that the reader reads.
inline constexpr uint16_t kGlobalsKind = 0x0005, kWorksheetKind = 0x0010;

class Substream {
public:
    enum class Kind : uint8_t { Globals, Worksheet };

    // The substream whose BOF record starts at `at`.
    Substream(Bytes stream, size_t at, Kind kind, Biff biff);

    // The next record; false at the substream's end, or where it is damaged
    // (then why() says how). The record's bytes last until the next call.
    bool next(Record& r);
    bool damaged() const { return m_why != nullptr; }
    // Why the substream is damaged, and where: the record that showed it.
    const char* why() const { return m_why; }
    size_t whereDamaged() const { return m_record; }

private:
    bool read(uint16_t& type, Bytes& data);
    bool start();
    bool bofFits(Bytes data, uint16_t kind) const;
    bool ruled(const struct RecordRule& rule, const Record& r);
    bool fail(const char* why)
    {
        m_why = why;
        return false;
    }

    Bytes m_stream;
    size_t m_at;
    size_t m_record = 0; // where the record last read starts
    Kind m_kind;
    Biff m_biff;
    bool m_started = false, m_ended = false;
    const char* m_why = nullptr;
    int m_depth = 1; // substreams inside a worksheet (charts) bring their own BOF and EOF
    std::vector<Bytes> m_more;
};

// The kind that the BOF record at `at` says its substream is (a worksheet,
// a chart, ...); null where no BOF record stands there: none of the version's
// size within the stream, or one that names a kind the format does not have
// (bytes zeroed or overwritten inside it).
std::optional<uint16_t> bofKind(Bytes stream, size_t at, Biff biff);

} // namespace xls
