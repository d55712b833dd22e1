/*
 * Turns a workbook into a reading that can be compared, compares two such readings, and finds the
 * bytes of a stream worth changing. The xls reader pushes rows into a sink, which keeps a hash for
 * each non-empty field, and the comparison then works on places and hashes alone. The search for
 * records walks the raw bytes by itself, without the reader, and answers offsets into the stream
 * it was given. The rest lists the workbook files and spreads them over threads.
 */
#include "workbook_mutants.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/worksheet.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace test {

namespace {
// FNV-1a, but fed whole 16-bit units instead of bytes. Two texts count as the same when their
// hashes agree.
uint64_t hashOf(std::u16string_view text)
{
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

class Collect : public xls::RowSink {
public:
    explicit Collect(Outcome& out) : m_out(out) {}
    // The sheet's name is kept as a cell in row UINT32_MAX, so a reading of another sheet shows up
    // as a changed value there.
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

template <class Read>
Outcome outcome(Read read)
{
    Outcome out;
    Collect sink(out);
    // A value from the reader is its reason to refuse. Rows may have reached the sink before that,
    // so the whole outcome is replaced and a refused reading holds no cells.
    if (read(sink)) out = Outcome{true, {}, {}};
    return out;
}

template <class Set, class Out>
void missingFrom(const Set& from, const Set& in, Out out)
{
    for (const auto& item : from)
        if (!in.count(item)) *out++ = item;
}
} // namespace

Outcome readStream(const std::vector<uint8_t>& stream)
{
    return outcome([&](Collect& sink) { return xls::readWorkbookStream(xls::Bytes(stream.data(), stream.size()), sink).has_value(); });
}

Outcome readFile(const uint8_t* file, size_t size)
{
    return outcome([&](Collect& sink) { return xls::readWorksheet(xls::Bytes(file, size), sink).has_value(); });
}

Difference difference(const Outcome& sound, const Outcome& damaged)
{
    Difference d;
    missingFrom(sound.rows, damaged.rows, std::back_inserter(d.lostRows));
    missingFrom(damaged.rows, sound.rows, std::back_inserter(d.addedRows));
    // A place in both readings with another hash sets only the flag; a place gone from the damaged
    // reading is listed as lost.
    for (const auto& [place, text] : sound.cells) {
        const auto now = damaged.cells.find(place);
        if (now == damaged.cells.end()) d.lostCells.push_back(place);
        else if (now->second != text) d.ontoAnother = true;
    }
    for (const auto& cell : damaged.cells)
        if (!sound.cells.count(cell.first)) d.addedCells.push_back(cell.first);
    return d;
}

namespace {
uint16_t u16(const std::vector<uint8_t>& s, size_t at) { return xls::u16(s.data() + at); }

// The record types of cells, and whether the record holds a run of them.
bool isCell(uint16_t t)
{
    for (uint16_t c : {0x0006, 0x0206, 0x0406, 0x0201, 0x0203, 0x0204, 0x0205, 0x027E, 0x00BD, 0x00BE, 0x00FD, 0x00D6})
        if (t == c) return true;
    return false;
}
bool isRun(uint16_t t) { return t == 0x00BD || t == 0x00BE; }
} // namespace

Sheet sheetRead(const std::vector<uint8_t>& s)
{
    Sheet sheet;
    std::vector<std::pair<uint32_t, uint8_t>> sheets; // offset, type
    int front = -1;
    size_t at = 0;
    sheet.biff8 = s.size() >= 6 && u16(s, 4) == 0x0600;
    // Each step is the 4 header bytes plus the length they give. Bodies are read at fixed offsets
    // without a check of their length, so the stream must be a sound one.
    for (; at + 4 <= s.size(); at += 4 + u16(s, at + 2)) {
        const uint16_t type = u16(s, at);
        sheet.headers.push_back(at);
        if (type == 0x0085) sheets.emplace_back(u16(s, at + 4) | uint32_t(u16(s, at + 6)) << 16, s[at + 9]);
        // Only the first window record counts; its front tab is an index into the sheets gathered
        // here.
        if (type == 0x003D && front < 0) front = u16(s, at + 14);
        if (type == 0x000A) break;
    }
    // 0 stands for "no worksheet found", since offset 0 is where the globals begin.
    uint32_t sheetAt = 0;
    if (front >= 0 && size_t(front) < sheets.size() && sheets[size_t(front)].second == 0)
        sheetAt = sheets[size_t(front)].first;
    for (size_t i = 0; i < sheets.size() && !sheetAt; ++i)
        if (sheets[i].second == 0) sheetAt = sheets[i].first;
    // A BOF goes one deeper, an EOF one back. A chart's BOF takes 1 to 2 and is caught by the
    // check after the change; its EOF takes 2 to 1 and is caught by the one before. The sheet's
    // own EOF reaches 0 and ends the walk.
    int depth = 0;
    for (at = sheetAt; sheetAt && at + 4 <= s.size(); at += 4 + u16(s, at + 2)) {
        const uint16_t type = u16(s, at), length = u16(s, at + 2);
        sheet.headers.push_back(at);
        if (depth > 1) sheet.inCharts.insert(at); // a chart's own BOF and EOF too
        depth += type == 0x0809 ? 1 : type == 0x000A ? -1 : 0;
        if (depth == 0) break;
        if (depth > 1) {
            sheet.inCharts.insert(at);
            continue;
        }
        if (type == 0x0207 && length >= 2) sheet.textLengths.push_back(at + 4);
        if ((type == 0x0204 || type == 0x00D6) && length >= 8) sheet.textLengths.push_back(at + 10);
        if (isCell(type) && length >= 6) {
            // A run ends with its last column. With a length of 18 the body takes at + 4 to at +
            // 21, so that field is at at + 20, which is at + 2 + length.
            const uint32_t row = u16(s, at + 4) + 1u, first = u16(s, at + 6), last = isRun(type) ? u16(s, at + 2 + length) : first;
            sheet.cellFields.push_back({at + 4, row, first, last, false});
            sheet.cellFields.push_back({at + 6, row, first, last, true});
            if (isRun(type)) sheet.cellFields.push_back({at + 2 + length, row, first, last, true});
        }
    }
    return sheet;
}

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
    // A directory is walked in no fixed order; sorting makes the list the same from run to run.
    files.sort();
    return files;
}

void onAllCores(const QStringList& files, const std::function<void(const QString&)>& each)
{
    // Each thread draws the next index, so no file is handled twice and a slow one holds up only
    // its own thread. `each` runs on several threads at once and must lock what it shares.
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (qsizetype n; (n = next++) < files.size();) each(files[n]);
        });
    for (std::thread& w : workers) w.join();
}

} // namespace test
