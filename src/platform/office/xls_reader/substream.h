#pragma once
// The records of one substream of a workbook stream, the globals or a
// worksheet: from its BOF record to its EOF record, each record with the
// CONTINUE records that carry its data on, every one held to the record
// rules (record_rules.h). A worksheet's charts, substreams of their own
// inside it, are walked and held to the rules that hold in any substream,
// but not handed out.
#include "platform/office/xls_reader/record.h"

#include <cstdint>
#include <vector>

namespace xls {

class Substream {
public:
    enum class Kind : uint8_t { Globals, Worksheet };

    // The substream whose BOF record starts at `at`.
    Substream(Bytes stream, size_t at, Kind kind, Biff biff);

    // The next record; false at the substream's end, or where it is damaged
    // (then damaged()). The record's bytes last until the next call.
    bool next(Record& r);
    bool damaged() const { return m_damaged; }
    // Where the substream ends: just past its EOF record, once read.
    size_t end() const { return m_at; }

private:
    enum class Phase : uint8_t { Head, Cells, Tail }; // of a worksheet, around its cell table
    bool read(uint16_t& type, Bytes& data);
    bool start();
    bool bofFits(Bytes data, uint16_t kind) const;
    bool placed(uint8_t places);
    void note(const Record& r);
    bool rowsAsNamed() const;
    bool fail()
    {
        m_damaged = true;
        return false;
    }

    Bytes m_stream;
    size_t m_at;
    Kind m_kind;
    Biff m_biff;
    bool m_started = false, m_ended = false, m_damaged = false;
    uint16_t m_previous = 0;            // the type of the record before
    std::vector<uint16_t> m_seen;       // the types seen of those that stand once or in one run
    // The rows the worksheet's DIMENSIONS record names (first, last + 1), and
    // the first and last rows its cells stand in.
    bool m_dimensions = false;
    uint32_t m_namedFirst = 0, m_namedEnd = 0, m_firstRow = UINT32_MAX, m_lastRow = 0;
    int m_depth = 1;            // charts inside a worksheet bring substreams of their own
    size_t m_rowsInBlock = 0;   // ROW records since the last DBCELL record
    Phase m_phase = Phase::Head;
    std::vector<Bytes> m_more;
};

// Where the substream whose BOF record starts at `at` ends, going by the
// records' headers alone, and its kind (from its BOF record); 0 when it does
// not end within the stream.
size_t substreamEnd(Bytes stream, size_t at, uint16_t& kind);

} // namespace xls
