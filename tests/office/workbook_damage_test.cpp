// Damage as it befalls real files, to the whole file (the compound
// document): a run of 512 bytes zeroed (a bad block), a sector copied over
// another (one written to the wrong place), and a copy cut short, at a
// sector's end or inside one. A zeroed run or a cut never loses rows as if
// nothing were wrong: zero bytes where a record starts, and bytes a stream
// needs that are missing, are refused. A cut that takes only padding or
// sectors the workbook does not need reads as the whole file does. A sector
// copied over another can leave records that line up, and cells are read
// wherever they stand: what it does is counted by its kind. Over every
// sound workbook of the test files and the corpus; large ones are sampled.
#include "platform/office/xls_reader/little_endian.h"
#include "workbook_mutants.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using test::Difference;
using test::Outcome;

enum Kind { kZeroed, kCopied, kCut, kKinds };
constexpr const char* kKindNames[kKinds] = {"512 zero bytes", "a sector copied over another", "a cut"};

struct Tally {
    size_t made = 0, readAsSound = 0, refused = 0;
    size_t lost = 0, moved = 0; // faults: rows lost, cells lost or moved
    size_t values = 0;          // values changed at their places (zeroed or copied texts and numbers)
};

struct Count {
    size_t books = 0;
    Tally kinds[kKinds];
    std::vector<std::string> lines;

    void add(const Count& c)
    {
        books += c.books;
        for (int k = 0; k < kKinds; ++k) {
            Tally& t = kinds[k];
            const Tally& o = c.kinds[k];
            t.made += o.made, t.readAsSound += o.readAsSound, t.refused += o.refused;
            t.lost += o.lost, t.moved += o.moved, t.values += o.values;
        }
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
};

// One change to the file: bytes from `from` (or zeros) over those at `at`,
// or the file cut at `at`.
struct Change {
    Kind kind;
    size_t at, from = 0;
};

void judge(const Outcome& sound, const Outcome& o, const QString& file, const Change& change, Count& count)
{
    Tally& t = count.kinds[change.kind];
    ++t.made;
    if (o.refused) {
        ++t.refused;
        return;
    }
    const Difference d = test::difference(sound, o);
    if (d.same()) {
        ++t.readAsSound;
        return;
    }
    if (d.lostRows.empty() && d.lostCells.empty() && d.addedCells.empty() && d.addedRows.empty()) {
        // Zeroed or copied bytes inside a text or a number: no rule tells
        // them from a value.
        ++t.values;
        return;
    }
    ++(d.lostRows.empty() ? t.moved : t.lost);
    // A copied sector whose records line up reads as cells written again
    // elsewhere, which a sound table may hold: counted, not a fault.
    if (change.kind == kCopied || d.lostRows.empty()) return;
    count.lines.push_back(QStringLiteral("  %1: %2 at %3 (from %4)")
                              .arg(file, kKindNames[change.kind])
                              .arg(change.at)
                              .arg(change.from)
                              .toStdString());
}

void damage(const QString& path, Count& count)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    const QString name = QFileInfo(path).fileName();
    const Outcome sound = test::readFile(file.data(), file.size());
    if (sound.refused) return; // a protected workbook: nothing of it is read
    ++count.books;
    constexpr size_t kRun = 512;
    const int shift = file.size() >= 0x20 ? xls::u16(file.data() + 0x1E) : 9;
    const size_t sector = shift == 12 ? 4096 : 512;
    const size_t sectors = file.size() / sector; // the header's block among them
    std::vector<Change> changes;
    for (size_t at = 0; at < file.size(); at += kRun) changes.push_back({kZeroed, at});
    for (size_t s = 1; s < sectors; ++s)
        for (size_t from : {s - 1, s + 1, (s + sectors / 2) % sectors})
            if (from > 0 && from < sectors && from != s) changes.push_back({kCopied, s * sector, from * sector});
    for (size_t at = sector / 2; at < file.size(); at += sector / 2) changes.push_back({kCut, at});

    std::vector<uint8_t> saved;
    for (const Change& c : test::sample(changes, test::budget(file.size(), 1))) {
        if (c.kind == kCut) {
            judge(sound, test::readFile(file.data(), c.at), name, c, count);
            continue;
        }
        const size_t length = std::min(c.kind == kZeroed ? kRun : sector, file.size() - c.at);
        uint8_t* at = file.data() + c.at;
        saved.assign(at, at + length);
        if (c.kind == kZeroed) std::memset(at, 0, length);
        else std::memcpy(at, file.data() + c.from, std::min(length, file.size() - c.from));
        if (!std::equal(saved.begin(), saved.end(), at)) judge(sound, test::readFile(file.data(), file.size()), name, c, count);
        std::copy(saved.begin(), saved.end(), at);
    }
}

TEST(WorkbookDamage, AZeroedRunOrACutNeverLosesRowsWithoutARefusal)
{
    const Count total = test::countOverSoundWorkbooks<Count>(damage);
    ASSERT_GT(total.books, 0u);
    for (int k = 0; k < kKinds; ++k) {
        const Tally& t = total.kinds[k];
        std::printf("%s: %zu made over %zu workbooks, %zu lose rows without a refusal, %zu lose or move cells; "
                    "%zu refused, %zu read as the sound file, %zu change values at their places\n",
                    kKindNames[k], t.made, total.books, t.lost, t.moved, t.refused, t.readAsSound, t.values);
        if (k != kCopied) EXPECT_EQ(t.lost, 0u) << kKindNames[k];
    }
}

} // namespace
