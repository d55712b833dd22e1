#pragma once
// What the mutation tests share: the sound workbooks of the corpus, a
// reading of a workbook as places and rows, how a damaged copy's reading
// differs from the sound one's, and a run over every workbook on all cores.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace test {

// A reading: the cells by place, the rows with a value.
struct Outcome {
    bool refused = false;
    std::map<std::pair<uint32_t, uint32_t>, uint64_t> cells; // (row, column) -> text hash, non-empty cells
    std::set<uint32_t> rows;                                 // rows (1-based) with a value
};

// The reading of a workbook stream, or of a whole file (the compound document).
Outcome readStream(const std::vector<uint8_t>& stream);
Outcome readFile(const uint8_t* file, size_t size);

// How a reading differs from the sound one.
struct Difference {
    std::vector<uint32_t> lostRows, addedRows;
    std::vector<std::pair<uint32_t, uint32_t>> lostCells, addedCells;
    bool ontoAnother = false; // a place that held a value holds another
    bool same() const { return lostRows.empty() && addedRows.empty() && lostCells.empty() && addedCells.empty() && !ontoAnother; }
};
Difference difference(const Outcome& sound, const Outcome& damaged);

// A cell record's row or column field, and the cells the record holds.
struct CellField {
    size_t at;                 // 2 bytes
    uint32_t row, first, last; // the record's row (1-based, as answered) and columns
    bool column;               // a column field (else the row)
};

// The records of a workbook stream that the mutation tests change.
struct Sheet {
    bool biff8 = true;
    std::vector<size_t> headers;       // the record headers of the globals and of the sheet read
    std::set<size_t> inCharts;         // those of the charts inside the sheet
    std::vector<CellField> cellFields; // the cells' row and column fields
    std::vector<size_t> textLengths;   // the character counts of the cells' and formulas' texts (2 bytes)
};

// The records of the globals and of the sheet the reader reads: the tab
// saved in front when it is a worksheet, else the first worksheet.
Sheet sheetRead(const std::vector<uint8_t>& stream);

// Every workbook of the corpus folders (and of TIVOMA_MORE_WORKBOOKS) but
// the damaged copies.
QStringList soundWorkbooks();

// `each` for every workbook, on all cores.
void onAllCores(const QStringList& files, const std::function<void(const QString&)>& each);

// The counts of `each(path, count)` over every sound workbook, added up;
// the first lines they note (the faults found) are printed.
template <class Count, class Each>
Count countOverSoundWorkbooks(Each each)
{
    Count total;
    std::mutex totalLock;
    onAllCores(soundWorkbooks(), [&](const QString& path) {
        Count count;
        each(path, count);
        const std::lock_guard lock(totalLock);
        total.add(count);
    });
    for (size_t i = 0; i < total.lines.size() && i < 20; ++i) std::printf("%s\n", total.lines[i].c_str());
    return total;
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

// How many changes to try on a workbook of `size` bytes, each costing
// `perChange` readings: all of a small one; of a large one, as many as keep
// its readings to about 64 MB.
inline size_t budget(size_t size, size_t perChange)
{
    const size_t most = (size_t(64) << 20) / (size ? size : 1) / (perChange ? perChange : 1);
    return most < 2 ? 2 : most;
}

} // namespace test
