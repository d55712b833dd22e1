// One byte changed in a workbook stream, over every sound workbook of the
// test files and the corpus of real workbooks:
// - header mutants: each byte of each record header (type and length) of
//   the globals and of the sheet read takes one more, one less, 0, 255 and
//   its top bit flipped, and each type takes type 0, each record type the
//   reader gives a meaning to, and one it reads over;
// - cell-place mutants: each byte of each cell record's row and column
//   fields (a run's last column too) takes the same values;
// - text mutants: each cell's or formula's text claims 65,280 characters
//   more than it has.
// Large workbooks are sampled (their first, last and some middle records).
//
// What the format makes true of every file is refused, always: a record of
// a fixed size with another size, a record of type 0, a column past 255, a
// text that runs past its record. No mutant crashes or hangs. The reader
// reads cells wherever they stand, as Excel does, so a mutant that moves or
// retypes cells into a sheet that is still well formed is read: those are
// counted by what they do, not held against the reader.
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"
#include "workbook_mutants.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using test::CellField;
using test::Difference;
using test::Outcome;
using test::Sheet;

uint16_t u16(const std::vector<uint8_t>& s, size_t at) { return xls::u16(s.data() + at); }

// The record types the reader gives a meaning to, one it reads over (which
// Excel 2002 on, Gnumeric and SheetJS write into sheets), and type 0.
constexpr uint16_t kTypesTried[] = {
    0x0809, 0x000A, 0x003C, 0x0203, 0x027E, 0x00BD, 0x0204, 0x00D6, 0x00FD, 0x0205, 0x0201, 0x00BE,
    0x0006, 0x0406, 0x0207, 0x04BC, 0x00BC, 0x0221, 0x0236, 0x0208, 0x0200, 0x00D7, 0x00FC, 0x0085,
    0x003D, 0x00E0, 0x041E, 0x0042, 0x0022, 0x002F, 0x0867, 0x0000,
};

// Records whose size the format fixes: Excel 97's, Excel 95's.
struct FixedSize {
    uint16_t type, biff8, biff5;
};
constexpr FixedSize kFixedSizes[] = {
    {0x0203, 14, 14}, {0x027E, 10, 10}, {0x0201, 6, 6},   {0x0208, 16, 16}, {0x0200, 14, 10}, {0x000A, 0, 0},
    {0x003D, 18, 18}, {0x00E0, 20, 16}, {0x0022, 2, 2},   {0x0042, 2, 2},   {0x00FD, 10, 10},
};
// The size a type's record must have; -1 where the format leaves it open.
int fixedSize(uint16_t type, bool biff8)
{
    for (const FixedSize& f : kFixedSizes)
        if (f.type == type) return biff8 ? f.biff8 : f.biff5;
    return -1;
}

std::set<uint8_t> valuesFor(uint8_t was)
{
    std::set<uint8_t> values{uint8_t(was + 1), uint8_t(was - 1), 0x00, 0xFF, uint8_t(was ^ 0x80)};
    values.erase(was);
    return values;
}

// What mutants of one kind did that the format allows: a tally.
struct Tally {
    size_t made = 0, refused = 0, same = 0, values = 0, lostRows = 0, moved = 0, lostCells = 0, added = 0;

    void add(const Tally& t)
    {
        made += t.made, refused += t.refused, same += t.same, values += t.values;
        lostRows += t.lostRows, moved += t.moved, lostCells += t.lostCells, added += t.added;
    }
    void take(const Outcome& sound, const Outcome& o)
    {
        ++made;
        if (o.refused) {
            ++refused;
            return;
        }
        const Difference d = test::difference(sound, o);
        if (d.same()) ++same;
        else if (!d.lostRows.empty()) ++lostRows;
        else if (!d.lostCells.empty() && !d.addedCells.empty()) ++moved;
        else if (!d.lostCells.empty()) ++lostCells;
        else if (!d.addedRows.empty() || !d.addedCells.empty()) ++added;
        else ++values;
    }
    std::string line() const
    {
        char text[256];
        std::snprintf(text, sizeof text,
                      "%zu refused, %zu read as the sound file, %zu change values at their places, "
                      "%zu lose rows, %zu move cells to empty places, %zu lose cells (gone, or under another), "
                      "%zu add rows or cells",
                      refused, same, values, lostRows, moved, lostCells, added);
        return text;
    }
};

// Mutants the format makes damaged: made, and read all the same (faults).
struct Must {
    size_t made = 0, read = 0;
    void add(const Must& m) { made += m.made, read += m.read; }
};

struct Count {
    size_t books = 0;
    Must sizes, typeZero, columns, texts;
    Tally headers, places;
    std::vector<std::string> lines;

    void add(const Count& c)
    {
        books += c.books;
        sizes.add(c.sizes), typeZero.add(c.typeZero), columns.add(c.columns), texts.add(c.texts);
        headers.add(c.headers), places.add(c.places);
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
    void must(Must& kind, const Outcome& o, const QString& file, const char* what, size_t at)
    {
        ++kind.made;
        if (o.refused) return;
        ++kind.read;
        lines.push_back(QStringLiteral("  %1: %2 at %3, read").arg(file, what).arg(at).toStdString());
    }
};

void mutateHeaders(std::vector<uint8_t>& s, const Sheet& sheet, const Outcome& sound, const QString& file, Count& count)
{
    for (size_t at : test::sample(sheet.headers, test::budget(s.size(), 58))) {
        // (A chart's records inside the sheet are its own, of other sizes.)
        const bool inChart = sheet.inCharts.count(at);
        auto attempt = [&](size_t byte) {
            const Outcome o = test::readStream(s);
            const uint16_t type = u16(s, at), length = u16(s, at + 2);
            const int size = inChart ? -1 : fixedSize(type, sheet.biff8);
            if (type == 0) count.must(count.typeZero, o, file, "a record made type 0", byte);
            else if (size >= 0 && length != size) count.must(count.sizes, o, file, "a fixed size broken", byte);
            else count.headers.take(sound, o);
        };
        for (size_t b = 0; b < 4; ++b) {
            const uint8_t was = s[at + b];
            for (uint8_t v : valuesFor(was)) {
                s[at + b] = v;
                attempt(at + b);
            }
            s[at + b] = was;
        }
        const uint8_t lo = s[at], hi = s[at + 1];
        for (uint16_t type : kTypesTried) {
            if (type == (lo | hi << 8)) continue;
            s[at] = uint8_t(type), s[at + 1] = uint8_t(type >> 8);
            attempt(at);
        }
        s[at] = lo, s[at + 1] = hi;
    }
}

void mutatePlaces(std::vector<uint8_t>& s, const Sheet& sheet, const Outcome& sound, const QString& file, Count& count)
{
    for (const CellField& field : test::sample(sheet.cellFields, test::budget(s.size(), 10))) {
        for (size_t b = 0; b < 2; ++b) {
            const uint8_t was = s[field.at + b];
            for (uint8_t v : valuesFor(was)) {
                s[field.at + b] = v;
                const Outcome o = test::readStream(s);
                if (field.column && u16(s, field.at) > 255) count.must(count.columns, o, file, "a column past 255", field.at);
                else count.places.take(sound, o);
            }
            s[field.at + b] = was;
        }
    }
}

void mutateTexts(std::vector<uint8_t>& s, const Sheet& sheet, const QString& file, Count& count)
{
    for (size_t at : test::sample(sheet.textLengths, test::budget(s.size(), 1))) {
        const uint8_t was = s[at + 1];
        s[at + 1] = 0xFF;
        count.must(count.texts, test::readStream(s), file, "a text run past its record", at);
        s[at + 1] = was;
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
    const Outcome sound = test::readStream(s);
    if (sound.refused) return; // a protected workbook: nothing of it is read
    ++count.books;
    const Sheet sheet = test::sheetRead(s);
    mutateHeaders(s, sheet, sound, file, count);
    mutatePlaces(s, sheet, sound, file, count);
    mutateTexts(s, sheet, file, count);
}

TEST(WorkbookMutation, WhatTheFormatMakesTrueOfEveryFileIsRefused)
{
    const Count total = test::countOverSoundWorkbooks<Count>(mutate);
    ASSERT_GT(total.books, 0u);
    std::printf("header mutants: %zu made over %zu workbooks; a fixed size broken: %zu, %zu read; a record made type 0: %zu, "
                "%zu read; the rest: %s\n",
                total.sizes.made + total.typeZero.made + total.headers.made, total.books, total.sizes.made, total.sizes.read,
                total.typeZero.made, total.typeZero.read, total.headers.line().c_str());
    std::printf("cell-place mutants: %zu made; a column past 255: %zu, %zu read; the rest: %s\n",
                total.columns.made + total.places.made, total.columns.made, total.columns.read, total.places.line().c_str());
    std::printf("text mutants: %zu made, a text run past its record: %zu read\n", total.texts.made, total.texts.read);
    EXPECT_GT(total.sizes.made, 0u);
    EXPECT_EQ(total.sizes.read, 0u);
    EXPECT_EQ(total.typeZero.read, 0u);
    EXPECT_GT(total.columns.made, 0u);
    EXPECT_EQ(total.columns.read, 0u);
    EXPECT_GT(total.texts.made, 0u);
    EXPECT_EQ(total.texts.read, 0u);
}

} // namespace
