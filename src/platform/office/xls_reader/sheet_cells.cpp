#include "platform/office/xls_reader/sheet_cells.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"
#include "platform/office/xls_reader/record_text.h"
#include "platform/office/xls_reader/substream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace xls {

namespace {
using namespace record_type;

// A number stored in 30 bits: a whole number or the high half of a double,
// either of them possibly in hundredths.
double rkValue(uint32_t rk)
{
    double v;
    if (rk & 2) {
        v = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

// Records of one cell or of a run of cells in a row.
bool isCell(uint16_t type)
{
    switch (type) {
    case kFormula: case kFormula3: case kFormula4: case kBlank: case kNumber: case kLabel: case kBoolErr:
    case kRk: case kMulRk: case kMulBlank: case kLabelSst: case kRString: return true;
    default: return false;
    }
}

// One cell that holds a value, as read, before it is turned into text.
// Blanks are not kept: a blank leaves its place as it was.
struct Cell {
    enum class Kind : uint8_t { Shared, Inline, Number, Boolean };
    uint16_t row;
    uint16_t column;
    uint16_t xf;
    Kind kind;
    uint32_t a; // shared string number, inline text offset, or the boolean; a number's low half
    uint32_t b; // inline text length; a number's high half

    double number() const
    {
        const uint64_t bits = uint64_t(a) | uint64_t(b) << 32;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    void setNumber(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof v);
        a = uint32_t(bits), b = uint32_t(bits >> 32);
    }
};
static_assert(sizeof(Cell) == 16);

class SheetCells {
public:
    explicit SheetCells(Globals& globals) : m_g(globals) {}

    // The worksheet's cells, or why it is damaged.
    const char* read(Bytes stream, uint32_t offset, size_t* where)
    {
        Substream sheet(stream, offset, Substream::Kind::Worksheet, m_g.biff);
        Record r;
        while (sheet.next(r)) {
            if (!take(r)) {
                *where = sheet.whereDamaged();
                return m_why;
            }
        }
        *where = sheet.whereDamaged();
        if (sheet.damaged()) return sheet.why();
        oneCellAtEachPlace();
        return nullptr;
    }

    void emit(RowSink& sink)
    {
        const std::vector<CellShown> shown = m_g.shownByXf();
        std::vector<std::u16string_view> fields;
        std::vector<std::u16string> formatted(sheet_protocol::kMaxFields);
        for (size_t i = 0; i < m_cells.size();) {
            const uint32_t row = m_cells[i].row;
            fields.clear();
            for (; i < m_cells.size() && m_cells[i].row == row; ++i) {
                const Cell& c = m_cells[i];
                if (fields.size() <= c.column) fields.resize(size_t(c.column) + 1);
                fields[c.column] = text(c, shown, formatted[c.column]);
            }
            while (!fields.empty() && fields.back().empty()) fields.pop_back();
            if (!fields.empty()) sink.row(row + 1, fields);
        }
    }

private:
    std::u16string_view text(const Cell& c, const std::vector<CellShown>& shown, std::u16string& scratch) const
    {
        switch (c.kind) {
        case Cell::Kind::Shared: {
            const TextSpan s = m_g.shared[c.a];
            return std::u16string_view(m_g.sharedText).substr(s.offset, s.length);
        }
        case Cell::Kind::Inline: return std::u16string_view(m_inlineText).substr(c.a, c.b);
        case Cell::Kind::Boolean: return c.a ? u"1" : u"0";
        case Cell::Kind::Number:
            cellText(c.number(), c.xf < shown.size() ? shown[c.xf] : CellShown::Number, m_g.date1904, scratch);
            return scratch;
        }
        return {};
    }

    // The cells in the order of the sheet, one at each place. Writers put
    // cells in any order, and a place may be written again (a program's
    // cells streamed as it hands them over, a workbook saved again with its
    // changes after its cells): the last value written is the cell, as Excel
    // shows it. (A blank written over a value, as a merged range over filled
    // cells, leaves the value, as LibreOffice, Gnumeric and xlrd read it: it
    // was never kept.)
    void oneCellAtEachPlace()
    {
        auto order = [](const Cell& x, const Cell& y) { return x.row != y.row ? x.row < y.row : x.column < y.column; };
        if (!std::is_sorted(m_cells.begin(), m_cells.end(), order)) std::stable_sort(m_cells.begin(), m_cells.end(), order);
        auto samePlace = [](const Cell& x, const Cell& y) { return x.row == y.row && x.column == y.column; };
        auto first = std::adjacent_find(m_cells.begin(), m_cells.end(), samePlace);
        if (first == m_cells.end()) return;
        // Of each run at one place, its last cell (stable_sort kept the order written).
        auto kept = first;
        for (auto from = first; from != m_cells.end(); ++from)
            if (std::next(from) == m_cells.end() || !samePlace(*from, *std::next(from))) *kept++ = *from;
        m_cells.erase(kept, m_cells.end());
    }

    bool fail(const char* why)
    {
        m_why = why;
        return false;
    }

    Cell* add(uint16_t row, uint16_t column, uint16_t xf, Cell::Kind kind, uint32_t a = 0, uint32_t b = 0)
    {
        Cell& c = m_cells.emplace_back();
        c.row = row, c.column = column, c.xf = xf, c.kind = kind;
        c.a = a, c.b = b;
        return &c;
    }
    void addNumber(uint16_t row, uint16_t column, uint16_t xf, double number)
    {
        add(row, column, xf, Cell::Kind::Number)->setNumber(number);
    }
    Cell* addInline(uint16_t row, uint16_t column, uint16_t xf, size_t from)
    {
        return add(row, column, xf, Cell::Kind::Inline, uint32_t(from), uint32_t(m_inlineText.size() - from));
    }

    // A cell's text from `from` on, followed by its rich-text runs for
    // RSTRING. Characters that go on in a CONTINUE record come after a fresh
    // option byte, or, as some writers have it, without: the way that reads
    // the record to its end is taken, else the first whose characters lie
    // inside it (runs and phonetic data that do not fill the record, as
    // Gnumeric's Excel 95 run count wrapped past 255, are left). False when
    // the characters run past the record.
    bool readCellText(const Record& r, size_t from, bool runs)
    {
        const size_t start = m_inlineText.size();
        std::optional<std::u16string> inside;
        for (ContinuedChars how : {ContinuedChars::AfterOptionByte, ContinuedChars::AsTheyStand}) {
            RecordReader in(r);
            m_inlineText.resize(start);
            if (!in.take(from)) return false;
            TextRead read;
            if (m_g.biff == Biff::Eight) {
                uint16_t count = 0;
                read = readUnicodeText(in, 2, how, m_inlineText);
                if (read == TextRead::Whole && runs && !(in.u16(count) && in.take(4 * size_t(count)))) read = TextRead::RunsCut;
            } else {
                uint8_t count = 0;
                read = readByteText(in, 2, m_g.codePage, m_inlineText) ? TextRead::Whole : TextRead::Broken;
                if (read == TextRead::Whole && runs && !(in.u8(count) && in.take(2 * size_t(count)))) read = TextRead::RunsCut;
            }
            if (read == TextRead::Whole && in.done()) return true;
            if (read != TextRead::Broken && !inside) inside = m_inlineText.substr(start);
            if (m_g.biff == Biff::Five) break; // its texts go on as they stand
        }
        m_inlineText.resize(start);
        if (!inside) return false;
        m_inlineText += *inside;
        return true;
    }

    // Takes a record of the worksheet; false for one that cannot be what it
    // says, or a cell beyond the sheet's last column.
    bool take(const Record& r)
    {
        if (r.type == kString) return formulaText(r);
        // Rows, blocks, formulas' parts, DIMENSIONS (which writers fill as
        // they please: the Ruby spreadsheet gem leaves out rows and columns
        // that hold values) and the rest: read over.
        if (!isCell(r.type)) return true;
        // A text formula's text comes before the next cell; one that got none shows nothing.
        m_textFormula = false;
        // Every cell record starts with its row, its (first) column and its format.
        const uint8_t* d = r.data.data();
        const uint16_t row = u16(d), column = u16(d + 2), xf = u16(d + 4);
        const bool run = r.type == kMulRk || r.type == kMulBlank; // the last column ends the record
        const uint16_t last = run ? u16(d + r.data.size() - 2) : column;
        if (last >= sheet_protocol::kMaxFields) return fail("a cell beyond the last column a sheet has");
        switch (r.type) {
        case kNumber: addNumber(row, column, xf, f64(d + 6)); return true;
        case kRk: addNumber(row, column, xf, rkValue(u32(d + 6))); return true;
        case kMulRk: // format and number per cell
            for (uint16_t c = column; c <= last; ++c)
                addNumber(row, c, u16(d + 4 + 6 * (c - column)), rkValue(u32(d + 6 + 6 * (c - column))));
            return true;
        case kBlank:
        case kMulBlank: return true; // a format without a value: nothing to keep
        case kLabel:
        case kRString: {
            const size_t from = m_inlineText.size();
            if (!readCellText(r, 6, r.type == kRString)) return fail("a cell's text that runs past its record");
            addInline(row, column, xf, from);
            return true;
        }
        case kLabelSst: {
            const uint32_t index = u32(d + 6);
            if (index >= m_g.shared.size()) return fail("a shared text the workbook does not have");
            add(row, column, xf, Cell::Kind::Shared, index);
            return true;
        }
        case kBoolErr: // error values stay empty, as blanks do
            if (d[7] == 0) add(row, column, xf, Cell::Kind::Boolean, d[6] != 0);
            return true;
        default: { // a formula, as its last computed value
            const uint8_t* result = d + 6;
            if (u16(result + 6) != 0xFFFF) {
                addNumber(row, column, xf, f64(result));
            } else if (result[0] == 0) { // a text, in the STRING record that follows
                m_textFormula = true;
                addInline(row, column, xf, m_inlineText.size());
                m_textCell = m_cells.size() - 1;
            } else if (result[0] == 1) {
                add(row, column, xf, Cell::Kind::Boolean, result[2] != 0);
            } // else an error value, or an empty text: empty, as a blank
            return true;
        }
        }
    }

    // A STRING record: the text of the text formula before it; read over
    // where none waits for one (a workbook saved again keeps some apart).
    bool formulaText(const Record& r)
    {
        const size_t from = m_inlineText.size();
        if (!readCellText(r, 0, false)) return fail("a formula's text that runs past its record");
        if (!std::exchange(m_textFormula, false)) {
            m_inlineText.resize(from);
            return true;
        }
        Cell& c = m_cells[m_textCell];
        c.a = uint32_t(from);
        c.b = uint32_t(m_inlineText.size() - from);
        return true;
    }

    Globals& m_g;
    std::vector<Cell> m_cells;
    std::u16string m_inlineText;
    bool m_textFormula = false; // a text formula waits for its text
    size_t m_textCell = 0;      // its cell
    const char* m_why = nullptr;
};
} // namespace

const char* readSheet(Bytes stream, const Globals::Sheet& sheet, Globals& g, RowSink& sink, size_t* where)
{
    SheetCells cells(g);
    if (const char* why = cells.read(stream, sheet.offset, where)) return why;
    sink.sheet(std::u16string_view(g.sheetNames).substr(sheet.name.offset, sheet.name.length));
    cells.emit(sink);
    return nullptr;
}

} // namespace xls
