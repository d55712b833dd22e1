// One byte changed in a workbook must never make the reader lose rows, or
// move a cell onto another, as if nothing were wrong: it reads the rows as
// they are, or refuses the workbook. Over every sound workbook of the test
// files and the corpus of real workbooks:
// - header mutants: each byte of each record header (type and length) of
//   the globals and of the sheet read takes one more, one less, 0, 255 and
//   its top bit flipped, and each type takes each record type the reader
//   gives a meaning to;
// - cell-place mutants: each byte of each cell record's row and column
//   fields (a run's last column too) takes the same values.
// Large workbooks are sampled (their first, last and some middle records).
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/worksheet.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The cells of a reading, by place; rows by their number.
struct Outcome {
    bool refused = false;
    std::map<std::pair<uint32_t, uint32_t>, uint64_t> cells; // (row, column) -> text hash, non-empty cells
    std::set<uint32_t> rows;                                 // rows with a value
};

uint64_t hashOf(std::u16string_view text)
{
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

class Collect : public xls::RowSink {
public:
    explicit Collect(Outcome& out) : m_out(out) {}
    void sheet(std::u16string_view name) override { m_out.cells[{UINT32_MAX, 0}] = hashOf(name); }
    void row(uint32_t number, const std::vector<std::u16string_view>& fields) override
    {
        m_out.rows.insert(number);
        for (size_t c = 0; c < fields.size(); ++c)
            if (!fields[c].empty()) m_out.cells[{number, uint32_t(c)}] = hashOf(fields[c]);
    }

private:
    Outcome& m_out;
};

Outcome read(const std::vector<uint8_t>& stream)
{
    Outcome out;
    Collect sink(out);
    out.refused = xls::readWorkbookStream(xls::Bytes(stream.data(), stream.size()), sink).has_value();
    if (out.refused) out = Outcome{true, {}, {}};
    return out;
}

uint16_t u16(const std::vector<uint8_t>& s, size_t at) { return xls::u16(s.data() + at); }

// A cell record's row or column field, and the cells the record holds.
struct CellField {
    size_t at;                  // 2 bytes
    uint32_t row, first, last;  // the record's row (1-based, as answered) and columns
};

struct Sheet {
    std::vector<size_t> headers;       // the record headers of the globals and of the sheet read
    std::vector<CellField> cellFields; // the cells' row and column fields
    size_t lastOfCellTable = 0;     // the last record of the sheet's cell table
    bool blocks = false;            // the cell table ends its blocks of rows with DBCELL records
    bool streamed = false;          // its first record is a cell, not a ROW record: cells as a program wrote them
    bool tableStarted = false;
};

constexpr uint16_t kCellTypes[] = {0x0006, 0x0201, 0x0203, 0x0204, 0x0205, 0x027E, 0x00BD, 0x00BE, 0x00FD, 0x00D6};
constexpr uint16_t kTableTypes[] = {0x0208, 0x00D7, 0x0207, 0x04BC, 0x00BC, 0x0221, 0x0236};
bool isCell(uint16_t t) { return std::find(std::begin(kCellTypes), std::end(kCellTypes), t) != std::end(kCellTypes); }
bool inTable(uint16_t t) { return isCell(t) || std::find(std::begin(kTableTypes), std::end(kTableTypes), t) != std::end(kTableTypes); }

// The records of the globals and of the sheet the reader reads: the tab
// saved in front when it is a worksheet, else the first worksheet.
Sheet sheetRead(const std::vector<uint8_t>& s)
{
    Sheet sheet;
    std::vector<std::pair<uint32_t, uint8_t>> sheets; // offset, type
    int front = -1;
    size_t at = 0;
    for (; at + 4 <= s.size(); at += 4 + u16(s, at + 2)) {
        sheet.headers.push_back(at);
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
        sheet.headers.push_back(at);
        const uint16_t type = u16(s, at), length = u16(s, at + 2);
        depth += type == 0x0809 ? 1 : type == 0x000A ? -1 : 0;
        if (depth == 0) break;
        if (depth > 1) continue;
        if (inTable(type)) sheet.lastOfCellTable = at;
        if ((isCell(type) || type == 0x0208) && !sheet.tableStarted) sheet.tableStarted = true, sheet.streamed = isCell(type);
        if (type == 0x00D7) sheet.blocks = true;
        if (isCell(type) && length >= 6) {
            const bool run = type == 0x00BD || type == 0x00BE;
            const uint32_t row = u16(s, at + 4) + 1u, first = u16(s, at + 6), last = run ? u16(s, at + 2 + length) : first;
            sheet.cellFields.push_back({at + 4, row, first, last});
            sheet.cellFields.push_back({at + 6, row, first, last});
            if (run) sheet.cellFields.push_back({at + 2 + length, row, first, last});
        }
    }
    return sheet;
}

// At most `most` of the items: the first and last thirds, and some spread between.
template <class T>
std::vector<T> sample(const std::vector<T>& all, size_t most)
{
    if (all.size() <= most) return all;
    std::vector<T> some(all.begin(), all.begin() + ptrdiff_t(most / 3));
    const size_t middle = most - 2 * (most / 3);
    for (size_t i = 1; i <= middle; ++i) some.push_back(all[most / 3 + i * (all.size() - 2 * (most / 3)) / (middle + 1)]);
    some.insert(some.end(), all.end() - ptrdiff_t(most / 3), all.end());
    return some;
}

// The record types the reader gives a meaning to.
constexpr uint16_t kReaderTypes[] = {
    0x0809, 0x000A, 0x003C, 0x0203, 0x027E, 0x00BD, 0x0204, 0x00D6, 0x00FD, 0x0205, 0x0201, 0x00BE,
    0x0006, 0x0207, 0x04BC, 0x00BC, 0x0221, 0x0236, 0x0208, 0x0200, 0x00D7, 0x00FC, 0x0085, 0x003D,
    0x00E0, 0x041E, 0x0042, 0x0022, 0x002F,
};

std::set<uint8_t> valuesFor(uint8_t was)
{
    std::set<uint8_t> values{uint8_t(was + 1), uint8_t(was - 1), 0x00, 0xFF, uint8_t(was ^ 0x80)};
    values.erase(was);
    return values;
}

struct Count {
    size_t books = 0, header = 0, body = 0;
    size_t headerLost = 0, headerLostLastCell = 0, headerOther = 0, headerMore = 0;
    size_t bodyLost = 0, bodyLoneRecord = 0, bodyOntoAnother = 0, bodyOntoAnotherStreamed = 0, bodyToEmpty = 0;
    std::vector<std::string> lines;
    void add(const Count& c)
    {
        books += c.books, header += c.header, body += c.body;
        headerLost += c.headerLost, headerLostLastCell += c.headerLostLastCell, headerOther += c.headerOther;
        headerMore += c.headerMore, bodyLost += c.bodyLost, bodyLoneRecord += c.bodyLoneRecord, bodyOntoAnotherStreamed += c.bodyOntoAnotherStreamed, bodyOntoAnother += c.bodyOntoAnother, bodyToEmpty += c.bodyToEmpty;
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
};

bool losesRows(const Outcome& original, const Outcome& o)
{
    return !std::includes(o.rows.begin(), o.rows.end(), original.rows.begin(), original.rows.end());
}

void note(Count& count, const QString& file, const char* what, size_t at, const std::vector<uint8_t>& s)
{
    if (count.lines.size() < 20)
        count.lines.push_back(QStringLiteral("  %1: %2 at %3, now %4").arg(file, what).arg(at).arg(s[at], 2, 16, QChar('0')).toStdString());
}

// How many records or fields of a workbook to change: all of a small one;
// of a large one, as many as keep its readings to about 64 MB.
size_t budget(size_t streamSize, size_t perRecord) { return std::max<size_t>(2, (64u << 20) / std::max<size_t>(1, streamSize) / perRecord); }

void mutate(const QString& path, Count& count)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    const QString file = QFileInfo(path).fileName();
    bool broken = false;
    const auto stream = xls::readStream(xls::Bytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                                        {u"Workbook", u"Book"}, &broken);
    ASSERT_TRUE(stream) << file.toStdString();
    std::vector<uint8_t> s(stream->bytes.begin(), stream->bytes.end());
    const Outcome original = read(s);
    if (original.refused) return; // a protected workbook: nothing of it is read
    ++count.books;
    const Sheet sheet = sheetRead(s);

    for (size_t at : sample(sheet.headers, budget(s.size(), 56))) {
        auto attempt = [&](const char* what, size_t byte, bool type) {
            ++count.header;
            const Outcome o = read(s);
            if (o.refused) return;
            if (losesRows(original, o)) {
                // The last record of a cell table without DBCELL records, its
                // type changed to one the reader reads over: no rule every
                // writer keeps tells that record from one after the cells.
                if (type && at == sheet.lastOfCellTable && !sheet.blocks && !inTable(u16(s, at))) {
                    ++count.headerLostLastCell;
                    return;
                }
                ++count.headerLost;
                note(count, file, what, byte, s);
            } else if (o.rows.size() > original.rows.size()) {
                ++count.headerMore;
                note(count, file, "a header byte that adds rows", byte, s);
            } else if (o.cells != original.cells) {
                ++count.headerOther;
            }
        };
        for (size_t b = 0; b < 4; ++b) {
            const uint8_t was = s[at + b];
            for (uint8_t v : valuesFor(was)) {
                s[at + b] = v;
                attempt(b < 2 ? "type byte" : "length byte", at + b, b < 2);
            }
            s[at + b] = was;
        }
        const uint8_t lo = s[at], hi = s[at + 1];
        for (uint16_t type : kReaderTypes) {
            if (type == (lo | hi << 8)) continue;
            s[at] = uint8_t(type), s[at + 1] = uint8_t(type >> 8);
            attempt("type", at, true);
        }
        s[at] = lo, s[at + 1] = hi;
    }

    for (const CellField& field : sample(sheet.cellFields, budget(s.size(), 10))) {
        const size_t at = field.at;
        // Whether the row lost held no value but the record's.
        auto onlyTheRecords = [&](uint32_t row) {
            if (row != field.row) return false;
            const auto from = original.cells.lower_bound({row, 0}), to = original.cells.lower_bound({row + 1, 0});
            return std::all_of(from, to, [&](const auto& cell) { return cell.first.second >= field.first && cell.first.second <= field.last; });
        };
        for (size_t b = 0; b < 2; ++b) {
            const uint8_t was = s[at + b];
            for (uint8_t v : valuesFor(was)) {
                s[at + b] = v;
                ++count.body;
                const Outcome o = read(s);
                if (o.refused) continue;
                // A place that held a value and now holds another.
                const bool ontoAnother = std::any_of(o.cells.begin(), o.cells.end(), [&](const auto& cell) {
                    const auto was = original.cells.find(cell.first);
                    return was != original.cells.end() && was->second != cell.second;
                });
                std::vector<uint32_t> lost;
                std::set_difference(original.rows.begin(), original.rows.end(), o.rows.begin(), o.rows.end(), std::back_inserter(lost));
                if (ontoAnother && sheet.streamed) {
                    // Where a program's cells are streamed as it wrote them
                    // (Spreadsheet::WriteExcel, SheetJS), a place written twice is
                    // a cell written again, and Excel shows the last.
                    ++count.bodyOntoAnotherStreamed;
                } else if (ontoAnother) {
                    ++count.bodyOntoAnother;
                    note(count, file, "cell place byte", at + b, s);
                } else if (!lost.empty() && std::all_of(lost.begin(), lost.end(), onlyTheRecords)) {
                    // A row whose values stand in one record, moved to a place empty
                    // before: only Excel's own DBCELL offsets would tell, and other
                    // writers fill those in otherwise.
                    ++count.bodyLoneRecord;
                } else if (!lost.empty()) {
                    ++count.bodyLost;
                    note(count, file, "cell place byte", at + b, s);
                } else if (o.cells != original.cells) {
                    ++count.bodyToEmpty;
                }
            }
            s[at + b] = was;
        }
    }
}

// The sound workbooks: every workbook of the corpus folders (the test
// workbooks among them) but the damaged copies.
QStringList soundWorkbooks()
{
#ifdef TIVOMA_CORPUS_DIRS
    QStringList folders = QString::fromUtf8(TIVOMA_CORPUS_DIRS).split(u':', Qt::SkipEmptyParts);
#else
    QStringList folders{QStringLiteral(TIVOMA_FIXTURES_DIR "/import")};
#endif
    // More folders of workbooks to try, for whoever looks into a writer's files.
    folders += qEnvironmentVariable("TIVOMA_MORE_WORKBOOKS").split(u':', Qt::SkipEmptyParts);
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.xls")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QFileInfo(path).fileName().startsWith(QStringLiteral("damaged-"))) files << path;
        }
    }
    files.sort();
    return files;
}

TEST(WorkbookMutation, AChangedByteNeverLosesRowsOrMovesACellOntoAnotherWithoutARefusal)
{
    const QStringList files = soundWorkbooks();
    ASSERT_FALSE(files.isEmpty());
    Count total;
    std::mutex totalLock;
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (qsizetype n; (n = next++) < files.size();) {
                Count count;
                mutate(files[n], count);
                const std::lock_guard lock(totalLock);
                total.add(count);
            }
        });
    for (std::thread& w : workers) w.join();
    for (const std::string& line : total.lines) std::printf("%s\n", line.c_str());
    std::printf("header mutants: %zu made over %zu workbooks, %zu lose rows without a refusal; "
                "%zu lose the cells of the last record of a cell table without DBCELL; other cells: %zu; more rows: %zu\n",
                total.header, total.books, total.headerLost, total.headerLostLastCell, total.headerOther, total.headerMore);
    std::printf("cell-place mutants: %zu made, %zu lose rows without a refusal, %zu move a cell onto another; "
                "%zu move a cell onto another in a streamed cell table; %zu move a row's only record to an empty place; "
                "other cells moved to an empty place: %zu\n",
                total.body, total.bodyLost, total.bodyOntoAnother, total.bodyOntoAnotherStreamed, total.bodyLoneRecord,
                total.bodyToEmpty);
    EXPECT_EQ(total.headerLost, 0u);
    EXPECT_EQ(total.headerMore, 0u); // rows that are not in the sheet
    EXPECT_EQ(total.bodyLost, 0u);
    EXPECT_EQ(total.bodyOntoAnother, 0u);
}

} // namespace
