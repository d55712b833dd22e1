// One byte changed in a record's header (its type or its length) must never
// make the reader answer fewer rows (or more) as if nothing were wrong: it
// reads the rows as they are, or refuses the workbook. Every header byte of the
// globals and of the sheet read, in workbooks of several writers, takes
// each of a set of values: one more, one less, 0, 255, its top bit
// flipped, and (the type) each record type the reader gives a meaning to.
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/worksheet.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a reading gave: a refusal, or rows with a value and their cells (as a hash).
struct Outcome {
    bool refused = false;
    size_t rows = 0;
    uint64_t cells = 1469598103934665603ull;
};

class Collect : public xls::RowSink {
public:
    explicit Collect(Outcome& out) : m_out(out) {}
    void sheet(std::u16string_view name) override { mix(name); }
    void row(uint32_t number, const std::vector<std::u16string_view>& fields) override
    {
        ++m_out.rows;
        mix(std::u16string_view(reinterpret_cast<const char16_t*>(&number), 2));
        for (std::u16string_view f : fields) {
            mix(f);
            mix(u"\t");
        }
    }

private:
    void mix(std::u16string_view text)
    {
        for (char16_t c : text) m_out.cells = (m_out.cells ^ c) * 1099511628211ull;
    }
    Outcome& m_out;
};

Outcome read(const std::vector<uint8_t>& stream)
{
    Outcome out;
    Collect sink(out);
    out.refused = xls::readWorkbookStream(xls::Bytes(stream.data(), stream.size()), sink).has_value();
    if (out.refused) out.rows = 0;
    return out;
}

uint16_t u16(const std::vector<uint8_t>& s, size_t at) { return xls::u16(s.data() + at); }

// The offsets of the record headers of the globals and of the sheet the
// reader reads: the tab saved in front when it is a worksheet, else the
// first worksheet.
std::vector<size_t> headersRead(const std::vector<uint8_t>& s)
{
    std::vector<size_t> headers;
    std::vector<std::pair<uint32_t, uint8_t>> sheets; // offset, type
    int front = -1;
    size_t at = 0;
    for (; at + 4 <= s.size(); at += 4 + u16(s, at + 2)) {
        headers.push_back(at);
        const uint16_t type = u16(s, at);
        if (type == 0x0085) sheets.emplace_back(u16(s, at + 4) | uint32_t(u16(s, at + 6)) << 16, s[at + 9]);
        if (type == 0x003D && front < 0) front = u16(s, at + 14);
        if (type == 0x000A) break;
    }
    uint32_t sheetAt = 0;
    if (front >= 0 && size_t(front) < sheets.size() && sheets[size_t(front)].second == 0)
        sheetAt = sheets[size_t(front)].first;
    for (size_t i = 0; i < sheets.size() && !sheetAt; ++i)
        if (sheets[i].second == 0) sheetAt = sheets[i].first;
    int depth = 0;
    for (at = sheetAt; sheetAt && at + 4 <= s.size(); at += 4 + u16(s, at + 2)) {
        headers.push_back(at);
        depth += u16(s, at) == 0x0809 ? 1 : u16(s, at) == 0x000A ? -1 : 0;
        if (depth == 0) break;
    }
    return headers;
}

// The record types the reader gives a meaning to.
constexpr uint16_t kReaderTypes[] = {
    0x0809, 0x000A, 0x003C, 0x0203, 0x027E, 0x00BD, 0x0204, 0x00D6, 0x00FD, 0x0205, 0x0201, 0x00BE,
    0x0006, 0x0207, 0x04BC, 0x00BC, 0x0221, 0x0236, 0x0208, 0x0200, 0x00D7, 0x020B, 0x00FC, 0x00FF,
    0x0085, 0x003D, 0x023E, 0x00E0, 0x041E, 0x0031, 0x0042, 0x0022, 0x002F, 0x007D, 0x001D, 0x00E5,
};

struct Count {
    size_t made = 0, fewerRows = 0, otherCells = 0, moreRows = 0;
};

void mutate(const char* file, Count& count)
{
    const QByteArray bytes = fixture(file);
    ASSERT_FALSE(bytes.isEmpty()) << file;
    bool broken = false;
    const auto stream = xls::readStream(xls::Bytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                                        {u"Workbook", u"Book"}, &broken);
    ASSERT_TRUE(stream) << file;
    std::vector<uint8_t> s(stream->bytes.begin(), stream->bytes.end());
    const Outcome original = read(s);
    ASSERT_FALSE(original.refused) << file;
    ASSERT_GT(original.rows, 0u) << file;

    auto attempt = [&](size_t at, const char* what) {
        ++count.made;
        const Outcome o = read(s);
        if (o.refused) return;
        if (o.rows < original.rows) {
            if (++count.fewerRows <= 20)
                std::printf("  %s: %s at %zu (now type %04X, length %u) answers %zu of %zu rows\n", file, what, at,
                            u16(s, at), u16(s, at + 2), o.rows, original.rows);
        } else if (o.rows > original.rows) {
            ++count.moreRows;
        } else if (o.cells != original.cells) {
            ++count.otherCells;
        }
    };
    for (size_t at : headersRead(s)) {
        for (size_t b = 0; b < 4; ++b) {
            const uint8_t was = s[at + b];
            std::set<uint8_t> values{uint8_t(was + 1), uint8_t(was - 1), 0x00, 0xFF, uint8_t(was ^ 0x80)};
            values.erase(was);
            for (uint8_t v : values) {
                s[at + b] = v;
                attempt(at, b < 2 ? "type byte" : "length byte");
            }
            s[at + b] = was;
        }
        const uint8_t lo = s[at], hi = s[at + 1];
        for (uint16_t type : kReaderTypes) {
            if (type == (lo | hi << 8)) continue;
            s[at] = uint8_t(type), s[at + 1] = uint8_t(type >> 8);
            attempt(at, "type");
        }
        s[at] = lo, s[at + 1] = hi;
    }
}

TEST(WorkbookMutation, AChangedHeaderByteNeverLosesRowsWithoutARefusal)
{
    // SheetJS (Excel 97 and 95), LibreOffice, Gnumeric (Excel 97 and 95),
    // xlwt, Spreadsheet::WriteExcel, Excel, and LibreOffice's encrypted with
    // the default password.
    const char* files[] = {"workbook-with-empty-text-cells.xls", "blank-first-row.xls", "sheetjs-excel95.xls",
                           "long-formula-text.xls", "libreoffice-long-texts.xls", "gnumeric.xls",
                           "gnumeric-long-texts.xls", "gnumeric-excel95.xls", "gnumeric-excel95-long-texts.xls",
                           "xlwt.xls", "active.xls", "writeexcel.xls", "excel-names.xls", "excel-with-chart.xls",
                           "excel-small.xls", "protected-structure-no-open-password-libreoffice.xls"};
    Count count;
    for (const char* file : files) mutate(file, count);
    std::printf("mutants: %zu made, %zu answer fewer rows without a refusal\n", count.made, count.fewerRows);
    std::printf("mutants answering the same rows with other cells: %zu; more rows: %zu\n", count.otherCells, count.moreRows);
    EXPECT_EQ(count.fewerRows, 0u);
    EXPECT_EQ(count.moreRows, 0u); // rows that are not in the sheet
}

} // namespace
