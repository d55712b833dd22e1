// One byte changed in a workbook stream must never make the reader lose
// rows or move a cell onto another as if nothing were wrong, nor let a
// record that is no cell add one: it reads the rows as they are, or refuses
// the workbook. Over every sound workbook of the test files and the corpus
// of real workbooks:
// - header mutants: each byte of each record header (type and length) of
//   the globals and of the sheet read takes one more, one less, 0, 255 and
//   its top bit flipped, and each type takes each record type the reader
//   gives a meaning to, and one it reads over;
// - cell-place mutants: each byte of each cell record's row and column
//   fields (a run's last column too) takes the same values.
// Large workbooks are sampled (their first, last and some middle records).
// What no rule every writer keeps can tell is counted by its kind.
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"
#include "workbook_mutants.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using test::CellField;
using test::Difference;
using test::isCell;
using test::inTable;
using test::Outcome;
using test::Sheet;

uint16_t u16(const std::vector<uint8_t>& s, size_t at) { return xls::u16(s.data() + at); }

// The record types the reader gives a meaning to, and one it reads over
// (which Excel 2002 on, Gnumeric and SheetJS write into sheets).
constexpr uint16_t kTypesTried[] = {
    0x0809, 0x000A, 0x003C, 0x0203, 0x027E, 0x00BD, 0x0204, 0x00D6, 0x00FD, 0x0205, 0x0201, 0x00BE,
    0x0006, 0x0207, 0x04BC, 0x00BC, 0x0221, 0x0236, 0x0208, 0x0200, 0x00D7, 0x00FC, 0x0085, 0x003D,
    0x00E0, 0x041E, 0x0042, 0x0022, 0x002F, 0x0867,
};

std::set<uint8_t> valuesFor(uint8_t was)
{
    std::set<uint8_t> values{uint8_t(was + 1), uint8_t(was - 1), 0x00, 0xFF, uint8_t(was ^ 0x80)};
    values.erase(was);
    return values;
}

struct Count {
    size_t books = 0;
    // Header mutants: made; faults; kinds no rule every writer keeps can tell.
    size_t header = 0, headerLost = 0, headerAdded = 0;
    size_t headerLastRecord = 0, headerFirstRecord = 0, headerValues = 0;
    // Cell-place mutants: made; faults; kinds.
    size_t place = 0, placeLost = 0, placeOntoAnother = 0;
    size_t placeOntoAnotherStreamed = 0, placeLoneRecord = 0, placeNewRowStreamed = 0, placeNewRowBlocks = 0;
    size_t placeOwnRow = 0, placeOtherRow = 0;
    std::vector<std::string> lines;

    void add(const Count& c)
    {
        books += c.books;
        header += c.header, headerLost += c.headerLost, headerAdded += c.headerAdded;
        headerLastRecord += c.headerLastRecord, headerFirstRecord += c.headerFirstRecord, headerValues += c.headerValues;
        place += c.place, placeLost += c.placeLost, placeOntoAnother += c.placeOntoAnother;
        placeOntoAnotherStreamed += c.placeOntoAnotherStreamed, placeLoneRecord += c.placeLoneRecord;
        placeNewRowStreamed += c.placeNewRowStreamed, placeNewRowBlocks += c.placeNewRowBlocks;
        placeOwnRow += c.placeOwnRow, placeOtherRow += c.placeOtherRow;
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
    void note(const QString& file, const char* what, size_t at, uint8_t now)
    {
        lines.push_back(QStringLiteral("  %1: %2 at %3, now %4").arg(file, what).arg(at).arg(now, 2, 16, QChar('0')).toStdString());
    }
};

void mutateHeaders(std::vector<uint8_t>& s, const Sheet& sheet, const Outcome& original, const QString& file, Count& count)
{
    for (size_t at : test::sample(sheet.headers, test::budget(s.size(), 56))) {
        auto attempt = [&](const char* what, size_t byte, bool type) {
            ++count.header;
            const Outcome o = test::readStream(s);
            if (o.refused) return;
            const Difference d = test::difference(original, o);
            const uint16_t now = u16(s, at);
            // A table's first or last record turned into one that may stand
            // before or after a table: where no ROW or DBCELL record frames
            // the cells, no rule every writer keeps tells it from such a
            // record (unknown types are read over outside the table; xlgen
            // puts page setup between DIMENSIONS and its cells).
            const bool outOfTable = type && !inTable(now);
            if (type && isCell(sheet.types.at(at)) && isCell(now)) {
                // A cell read as another kind of cell at its place: another
                // value (a shared text's number read as a number).
                if (!d.same()) ++count.headerValues;
            } else if (!d.lostRows.empty() || !d.lostCells.empty()) {
                if (outOfTable && at == sheet.lastOfCellTable && !sheet.dbCells) {
                    ++count.headerLastRecord;
                } else if (outOfTable && at == sheet.firstOfCellTable && sheet.streamed) {
                    ++count.headerFirstRecord;
                } else {
                    ++count.headerLost;
                    count.note(file, what, byte, s[byte]);
                }
            } else if (!d.addedRows.empty() || !d.addedCells.empty()) {
                ++count.headerAdded;
                count.note(file, "a header byte that adds cells", byte, s[byte]);
            } else if (d.ontoAnother) {
                ++count.headerValues;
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
        for (uint16_t type : kTypesTried) {
            if (type == (lo | hi << 8)) continue;
            s[at] = uint8_t(type), s[at + 1] = uint8_t(type >> 8);
            attempt("type", at, true);
        }
        s[at] = lo, s[at + 1] = hi;
    }
}

void mutatePlaces(std::vector<uint8_t>& s, const Sheet& sheet, const Outcome& original, const QString& file, Count& count)
{
    for (const CellField& field : test::sample(sheet.cellFields, test::budget(s.size(), 10))) {
        const size_t at = field.at;
        // Whether the row lost held no value but the record's.
        auto onlyTheRecords = [&](uint32_t row) {
            if (row != field.row) return false;
            const auto from = original.cells.lower_bound({row, 0}), to = original.cells.lower_bound({row + 1, 0});
            return std::all_of(from, to, [&](const auto& cell) { return cell.first.second >= field.first && cell.first.second <= field.last; });
        };
        auto inOwnRow = [&](const auto& place) { return place.first == field.row; };
        for (size_t b = 0; b < 2; ++b) {
            const uint8_t was = s[at + b];
            for (uint8_t v : valuesFor(was)) {
                s[at + b] = v;
                ++count.place;
                const Outcome o = test::readStream(s);
                if (o.refused) continue;
                const Difference d = test::difference(original, o);
                // Onto a place that held a value: it now holds another, or the
                // moved value hides one equal to it.
                const bool ontoAnother = d.ontoAnother || (!d.lostCells.empty() && d.addedCells.empty());
                if (ontoAnother && sheet.streamed) {
                    // Where a program's cells are streamed as it wrote them
                    // (Spreadsheet::WriteExcel, SheetJS), a place written twice is
                    // a cell written again, and Excel shows the last.
                    ++count.placeOntoAnotherStreamed;
                } else if (ontoAnother) {
                    ++count.placeOntoAnother;
                    count.note(file, "cell place byte", at + b, v);
                } else if (!d.lostRows.empty() && std::all_of(d.lostRows.begin(), d.lostRows.end(), onlyTheRecords)) {
                    // A row whose values stand in one record, moved to an empty
                    // neighbouring row (the order kept): only Excel's own DBCELL
                    // offsets would tell, and other writers fill those in otherwise.
                    ++count.placeLoneRecord;
                } else if (!d.lostRows.empty()) {
                    ++count.placeLost;
                    count.note(file, "cell place byte", at + b, v);
                } else if (!d.addedRows.empty()) {
                    // A value moved to an empty row, its own row keeping others.
                    // Streamed cells keep no order (WriteExcel writes them as the
                    // program does). In blocks the order is kept, and the row has a
                    // ROW record naming the column (Gnumeric names every column in
                    // those of empty rows) or the table has no DBCELL records
                    // (xlgen writes values in rows without ROW records).
                    ++(sheet.streamed ? count.placeNewRowStreamed : count.placeNewRowBlocks);
                } else if (std::all_of(d.addedCells.begin(), d.addedCells.end(), inOwnRow)) {
                    // A value moved to an empty column of its row: in blocks between
                    // its neighbours and inside its ROW record's columns.
                    if (!d.addedCells.empty()) ++count.placeOwnRow;
                } else {
                    // A value moved to an empty place of another row with values
                    // (in blocks, the order kept).
                    ++count.placeOtherRow;
                }
            }
            s[at + b] = was;
        }
    }
}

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
    const Outcome original = test::readStream(s);
    if (original.refused) return; // a protected workbook: nothing of it is read
    ++count.books;
    const Sheet sheet = test::sheetRead(s);
    mutateHeaders(s, sheet, original, file, count);
    mutatePlaces(s, sheet, original, file, count);
}

TEST(WorkbookMutation, AChangedByteNeverLosesRowsOrMovesACellOntoAnotherWithoutARefusal)
{
    const Count total = test::countOverSoundWorkbooks<Count>(mutate);
    ASSERT_GT(total.books, 0u);
    std::printf("header mutants: %zu made over %zu workbooks, %zu lose rows or cells without a refusal, %zu add some; "
                "%zu lose the cells of the last record of a cell table without DBCELL; "
                "%zu lose the first cell of a streamed cell table; other values: %zu\n",
                total.header, total.books, total.headerLost, total.headerAdded, total.headerLastRecord,
                total.headerFirstRecord, total.headerValues);
    std::printf("cell-place mutants: %zu made, %zu lose rows without a refusal, %zu move a cell onto another; "
                "%zu move a cell onto another in a streamed cell table; %zu move a row's only record to an empty place; "
                "a cell moved to an empty row: %zu in a streamed cell table, %zu in blocks; "
                "to an empty place: %zu in its own row, %zu in another row\n",
                total.place, total.placeLost, total.placeOntoAnother, total.placeOntoAnotherStreamed,
                total.placeLoneRecord, total.placeNewRowStreamed, total.placeNewRowBlocks, total.placeOwnRow,
                total.placeOtherRow);
    EXPECT_EQ(total.headerLost, 0u);
    EXPECT_EQ(total.headerAdded, 0u); // rows or cells that are not in the sheet
    EXPECT_EQ(total.placeLost, 0u);
    EXPECT_EQ(total.placeOntoAnother, 0u);
}

} // namespace
