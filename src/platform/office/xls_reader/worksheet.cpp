#include "platform/office/xls_reader/worksheet.h"

#include "platform/office/xls_reader/cell_text.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <string>

namespace xls {

namespace {
constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C, kBoundSheet = 0x0085, kWindow1 = 0x003D,
                   kSst = 0x00FC, kFormat = 0x041E, kXf = 0x00E0, kDateMode = 0x0022, kCodePage = 0x0042,
                   kFilePass = 0x002F, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabel = 0x0204,
                   kRString = 0x00D6, kLabelSst = 0x00FD, kBoolErr = 0x0205, kFormula = 0x0006, kString = 0x0207;
constexpr uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500;

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
double f64(const uint8_t* p)
{
    uint64_t bits = uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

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

struct Record {
    uint16_t type = 0;
    Bytes data;
};

// The records of a stream from an offset on. A record that runs past the
// end of the stream stops the walk and marks the stream broken.
class Records {
public:
    Records(Bytes stream, size_t from) : m_stream(stream), m_at(from) {}
    bool next(Record& r)
    {
        if (m_at + 4 > m_stream.size()) {
            m_broken = m_at != m_stream.size();
            return false;
        }
        const uint16_t length = u16(m_stream.data() + m_at + 2);
        if (m_at + 4 + length > m_stream.size()) {
            m_broken = true;
            return false;
        }
        r.type = u16(m_stream.data() + m_at);
        r.data = m_stream.subspan(m_at + 4, length);
        m_at += 4 + size_t(length);
        return true;
    }
    // The type of the record that next() would give; 0 at the end.
    uint16_t peek() const { return m_at + 4 <= m_stream.size() ? u16(m_stream.data() + m_at) : 0; }
    bool broken() const { return m_broken; }

private:
    Bytes m_stream;
    size_t m_at;
    bool m_broken = false;
};

// BIFF8 characters: 8-bit (the high bytes, all zero, left out) or UTF-16LE.
void appendChars(std::u16string& out, const uint8_t* p, size_t count, bool wide)
{
    const size_t start = out.size();
    out.resize(start + count);
    char16_t* dst = out.data() + start;
    if (wide)
        for (size_t i = 0; i < count; ++i) dst[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    else
        for (size_t i = 0; i < count; ++i) dst[i] = char16_t(p[i]);
}

// Texts of an Excel 5 workbook, in the code page its CODEPAGE record names.
class CodePage {
public:
    CodePage() = default;
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    ~CodePage()
    {
        if (m_iconv != kNone) iconv_close(m_iconv);
    }
    void select(uint16_t number)
    {
        if (m_iconv != kNone) iconv_close(m_iconv);
        char name[16];
        switch (number) {
        case 367: std::strcpy(name, "ASCII"); break;
        case 936: std::strcpy(name, "GB18030"); break; // GBK and its superset
        case 950: std::strcpy(name, "BIG5"); break;
        case 1200: std::strcpy(name, "UTF-16LE"); break;
        case 10000:
        case 32768: std::strcpy(name, "MACINTOSH"); break;
        case 32769: std::strcpy(name, "CP1252"); break;
        default: std::snprintf(name, sizeof name, "CP%u", unsigned(number));
        }
        m_iconv = iconv_open("UTF-16LE", name);
    }
    // Bytes the code page cannot read become U+FFFD; without a usable code
    // page every byte is read as Latin-1.
    void append(std::u16string& out, const uint8_t* p, size_t count)
    {
        const bool ascii = std::all_of(p, p + count, [](uint8_t b) { return b < 0x80; });
        if (ascii || m_iconv == kNone) {
            appendChars(out, p, count, false);
            return;
        }
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> buffer(count * 4 + 4);
        char* in = reinterpret_cast<char*>(const_cast<uint8_t*>(p));
        size_t inLeft = count;
        char* dst = buffer.data();
        size_t dstLeft = buffer.size();
        while (inLeft > 0 && iconv(m_iconv, &in, &inLeft, &dst, &dstLeft) == size_t(-1)) {
            if (errno == E2BIG || dstLeft < 2) break;
            ++in; // a sequence it cannot read: one replacement character
            --inLeft;
            *dst++ = char(0xFD);
            *dst++ = char(0xFF);
            dstLeft -= 2;
        }
        const size_t units = size_t(dst - buffer.data()) / 2;
        appendChars(out, reinterpret_cast<const uint8_t*>(buffer.data()), units, true);
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t m_iconv = kNone;
};

// A record's bytes read front to back with bounds checks.
class Reader {
public:
    explicit Reader(Bytes data, size_t at = 0) : m_data(data), m_at(at) {}
    bool has(size_t n) const { return m_at + n <= m_data.size(); }
    bool skip(size_t n)
    {
        if (!has(n)) return false;
        m_at += n;
        return true;
    }
    const uint8_t* take(size_t n)
    {
        if (!has(n)) return nullptr;
        const uint8_t* p = m_data.data() + m_at;
        m_at += n;
        return p;
    }

private:
    Bytes m_data;
    size_t m_at;
};

// A text inside one record: its length in one or two bytes, then (BIFF8)
// option flags, formatting counts and the characters, or (BIFF5) bytes in
// the workbook's code page.
bool readString(Reader& in, int lengthBytes, bool biff8, CodePage& codePage, std::u16string& out)
{
    const uint8_t* len = in.take(size_t(lengthBytes));
    if (!len) return false;
    const size_t count = lengthBytes == 1 ? len[0] : u16(len);
    if (!biff8) {
        const uint8_t* bytes = in.take(count);
        if (!bytes) return false;
        codePage.append(out, bytes, count);
        return true;
    }
    const uint8_t* flags = in.take(1);
    if (!flags) return false;
    if ((*flags & 0x08) && !in.skip(2)) return false;
    if ((*flags & 0x04) && !in.skip(4)) return false;
    const bool wide = *flags & 0x01;
    const uint8_t* chars = in.take(count * (wide ? 2 : 1));
    if (!chars) return false;
    appendChars(out, chars, count, wide);
    return true;
}

// The shared strings: one record and the CONTINUE records after it, read as
// one run of bytes, except that characters cut by a record's end go on after
// a fresh option byte.
class SharedStringBytes {
public:
    void add(Bytes part) { m_parts.push_back(part); }
    bool take(size_t n, uint8_t* out)
    {
        while (n > 0) {
            if (m_part >= m_parts.size()) return false;
            const Bytes part = m_parts[m_part];
            if (m_at == part.size()) {
                ++m_part;
                m_at = 0;
                continue;
            }
            const size_t here = std::min(n, part.size() - m_at);
            if (out) {
                std::memcpy(out, part.data() + m_at, here);
                out += here;
            }
            m_at += here;
            n -= here;
        }
        return true;
    }
    bool chars(size_t count, bool wide, std::u16string& out)
    {
        while (true) {
            const Bytes part = m_parts[m_part];
            const size_t here = std::min(count, (part.size() - m_at) / (wide ? 2 : 1));
            appendChars(out, part.data() + m_at, here, wide);
            m_at += here * (wide ? 2 : 1);
            count -= here;
            if (count == 0) return true;
            if (++m_part >= m_parts.size() || m_parts[m_part].empty()) return false;
            wide = m_parts[m_part][0] & 0x01;
            m_at = 1;
        }
    }
    bool exhausted()
    {
        while (m_part < m_parts.size() && m_at == m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
        return m_part >= m_parts.size();
    }
    size_t bytesLeft() const
    {
        size_t left = 0;
        for (size_t i = m_part; i < m_parts.size(); ++i) left += m_parts[i].size();
        return left - (m_part < m_parts.size() ? m_at : 0);
    }

private:
    std::vector<Bytes> m_parts;
    size_t m_part = 0, m_at = 0;
};

struct TextSpan {
    uint32_t offset = 0, length = 0;
};

// Everything of the workbook globals that the cells of one sheet need.
struct Globals {
    bool biff8 = true;
    bool date1904 = false;
    bool encrypted = false;
    int activeTab = -1;
    struct Sheet {
        uint32_t offset;
        uint8_t type; // 0 a worksheet
        TextSpan name; // in sheetNames
    };
    std::vector<Sheet> sheets;
    std::u16string sheetNames;
    std::vector<uint16_t> xfFormats;                          // format number of each cell format
    std::vector<std::pair<uint16_t, CellShown>> customFormats; // format number, what it shows
    std::u16string sharedText;
    std::vector<TextSpan> shared;
    CodePage codePage;

    // What each cell format shows a number as; a format the workbook
    // defines itself goes before the built-in one of its number.
    std::vector<CellShown> shownByXf()
    {
        auto byNumber = [](const auto& x, const auto& y) { return x.first < y.first; };
        std::stable_sort(customFormats.begin(), customFormats.end(), byNumber);
        std::vector<CellShown> shown(xfFormats.size(), CellShown::Number);
        for (size_t i = 0; i < xfFormats.size(); ++i) {
            const std::pair<uint16_t, CellShown> key{xfFormats[i], CellShown::Number};
            const auto end = std::upper_bound(customFormats.begin(), customFormats.end(), key, byNumber);
            const bool defined = end != customFormats.begin() && std::prev(end)->first == key.first;
            shown[i] = defined ? std::prev(end)->second : builtInFormatShows(key.first);
        }
        return shown;
    }
};

bool readSharedStrings(Records& records, const Record& first, Globals& g)
{
    SharedStringBytes bytes;
    bytes.add(first.data);
    while (records.peek() == kContinue) {
        Record more;
        if (!records.next(more)) return false;
        bytes.add(more.data);
    }
    uint8_t head[8];
    if (!bytes.take(8, head)) return false;
    const uint32_t unique = u32(head + 4);
    // Each string takes three bytes at least: a count beyond that is no count.
    g.shared.reserve(std::min<size_t>(unique, bytes.bytesLeft() / 3));
    for (uint32_t i = 0; i < unique && !bytes.exhausted(); ++i) {
        uint8_t header[3];
        if (!bytes.take(3, header)) return false;
        const uint16_t count = u16(header);
        const uint8_t flags = header[2];
        uint8_t extra[4];
        uint32_t skip = 0;
        if (flags & 0x08) {
            if (!bytes.take(2, extra)) return false;
            skip += 4u * u16(extra);
        }
        if (flags & 0x04) {
            if (!bytes.take(4, extra)) return false;
            skip += u32(extra);
        }
        const TextSpan span{uint32_t(g.sharedText.size()), count};
        if (count > 0 && !bytes.chars(count, flags & 0x01, g.sharedText)) return false;
        if (skip > 0 && !bytes.take(skip, nullptr)) return false;
        g.shared.push_back(span);
    }
    return true;
}

std::optional<SheetRefusal> readGlobals(Bytes stream, Globals& g)
{
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != kBof || r.data.size() < 2) return SheetRefusal::Damaged;
    const uint16_t version = u16(r.data.data());
    if (version != kBiff8 && version != kBiff5) return SheetRefusal::NotAWorkbook;
    g.biff8 = version == kBiff8;
    while (records.next(r)) {
        const uint8_t* d = r.data.data();
        const size_t n = r.data.size();
        switch (r.type) {
        case kEof: return std::nullopt;
        case kFilePass: g.encrypted = true; return std::nullopt; // the rest cannot be read
        case kDateMode:
            if (n >= 2) g.date1904 = u16(d) == 1;
            break;
        case kCodePage:
            if (n >= 2 && !g.biff8) g.codePage.select(u16(d));
            break;
        case kWindow1:
            if (n >= 12 && g.activeTab < 0) g.activeTab = u16(d + 10);
            break;
        case kBoundSheet: {
            if (n < 6) break;
            // The name: an 8-bit length, then (BIFF8) its option byte and characters.
            Reader in(r.data, 6);
            const size_t from = g.sheetNames.size();
            if (!readString(in, 1, g.biff8, g.codePage, g.sheetNames)) g.sheetNames.resize(from);
            g.sheets.push_back({u32(d), d[5], {uint32_t(from), uint32_t(g.sheetNames.size() - from)}});
            break;
        }
        case kXf:
            if (n >= 4) g.xfFormats.push_back(u16(d + 2));
            break;
        case kFormat: {
            Reader in(r.data);
            const uint8_t* number = in.take(2);
            std::u16string code;
            if (number && readString(in, g.biff8 ? 2 : 1, g.biff8, g.codePage, code))
                g.customFormats.emplace_back(u16(number), formatShows(code));
            break;
        }
        case kSst:
            if (g.biff8 && !readSharedStrings(records, r, g)) return SheetRefusal::Damaged;
            break;
        default: break;
        }
    }
    return SheetRefusal::Damaged; // no end of the globals
}

// One cell as read, before it is turned into text.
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
    SheetCells(Globals& globals) : m_g(globals) {}

    std::optional<SheetRefusal> read(Bytes stream, uint32_t offset)
    {
        if (offset >= stream.size()) return SheetRefusal::Damaged;
        Records records(stream, offset);
        Record r;
        if (!records.next(r) || r.type != kBof) return SheetRefusal::Damaged;
        m_cells.reserve((stream.size() - offset) / 14); // a cell record takes 14 bytes at least, most cells
        int depth = 1; // charts inside the sheet bring substreams of their own
        while (records.next(r)) {
            if (r.type == kBof) ++depth;
            if (r.type == kEof && --depth == 0) return std::nullopt;
            if (depth == 1 && !cell(r)) return SheetRefusal::Damaged;
        }
        return SheetRefusal::Damaged; // the sheet never ends
    }

    void emit(RowSink& sink)
    {
        auto order = [](const Cell& x, const Cell& y) { return x.row != y.row ? x.row < y.row : x.column < y.column; };
        if (!std::is_sorted(m_cells.begin(), m_cells.end(), order))
            std::stable_sort(m_cells.begin(), m_cells.end(), order);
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

    Cell* add(uint16_t row, uint16_t column, uint16_t xf, Cell::Kind kind, uint32_t a = 0, uint32_t b = 0)
    {
        if (column >= sheet_protocol::kMaxFields) return nullptr; // beyond the last column a sheet has
        Cell& c = m_cells.emplace_back();
        c.row = row, c.column = column, c.xf = xf, c.kind = kind;
        c.a = a, c.b = b;
        return &c;
    }
    void addNumber(uint16_t row, uint16_t column, uint16_t xf, double number)
    {
        if (Cell* c = add(row, column, xf, Cell::Kind::Number)) c->setNumber(number);
    }
    Cell* addInline(uint16_t row, uint16_t column, uint16_t xf, size_t from)
    {
        return add(row, column, xf, Cell::Kind::Inline, uint32_t(from), uint32_t(m_inlineText.size() - from));
    }

    // Takes the cell records; false for one too short to be read.
    bool cell(const Record& r)
    {
        const uint8_t* d = r.data.data();
        const size_t n = r.data.size();
        const bool isCell = r.type == kNumber || r.type == kRk || r.type == kMulRk || r.type == kLabel
                            || r.type == kRString || r.type == kLabelSst || r.type == kBoolErr || r.type == kFormula;
        if (r.type == kString) return formulaText(r);
        if (!isCell) return true;
        m_pendingFormulaText = -1;
        if (n < 6) return false;
        const uint16_t row = u16(d), column = u16(d + 2), xf = u16(d + 4);
        switch (r.type) {
        case kNumber:
            if (n < 14) return false;
            addNumber(row, column, xf, f64(d + 6));
            return true;
        case kRk:
            if (n < 10) return false;
            addNumber(row, column, xf, rkValue(u32(d + 6)));
            return true;
        case kMulRk: {
            // First column, then format and number per cell, then the last column.
            const size_t cells = (n - 6) / 6;
            if (n < 12 || (n - 6) % 6 != 0) return false;
            for (size_t i = 0; i < cells && column + i < sheet_protocol::kMaxFields; ++i)
                addNumber(row, uint16_t(column + i), u16(d + 4 + 6 * i), rkValue(u32(d + 6 + 6 * i)));
            return true;
        }
        case kLabel:
        case kRString: {
            Reader in(r.data, 6);
            const size_t from = m_inlineText.size();
            if (!readString(in, 2, m_g.biff8, m_g.codePage, m_inlineText)) return false;
            addInline(row, column, xf, from);
            return true;
        }
        case kLabelSst: {
            if (n < 10) return false;
            const uint32_t index = u32(d + 6);
            if (index >= m_g.shared.size()) return false;
            add(row, column, xf, Cell::Kind::Shared, index);
            return true;
        }
        case kBoolErr:
            if (n < 8) return false;
            if (d[7] == 0) add(row, column, xf, Cell::Kind::Boolean, d[6] != 0); // error values stay empty
            return true;
        case kFormula: {
            if (n < 14) return false;
            const uint8_t* result = d + 6;
            if (u16(result + 6) != 0xFFFF) {
                addNumber(row, column, xf, f64(result));
            } else if (result[0] == 0) { // a text, in the STRING record that follows
                // Only a cell kept takes the text: one beyond the last column must not hand it to another.
                if (addInline(row, column, xf, m_inlineText.size())) m_pendingFormulaText = int64_t(m_cells.size()) - 1;
            } else if (result[0] == 1) {
                add(row, column, xf, Cell::Kind::Boolean, result[2] != 0);
            }
            return true;
        }
        }
        return true;
    }

    bool formulaText(const Record& r)
    {
        if (m_pendingFormulaText < 0 || size_t(m_pendingFormulaText) >= m_cells.size()) return true;
        Cell& c = m_cells[size_t(m_pendingFormulaText)];
        m_pendingFormulaText = -1;
        Reader in(r.data);
        const size_t from = m_inlineText.size();
        if (!readString(in, 2, m_g.biff8, m_g.codePage, m_inlineText)) return false;
        c.a = uint32_t(from);
        c.b = uint32_t(m_inlineText.size() - from);
        return true;
    }

    Globals& m_g;
    std::vector<Cell> m_cells;
    std::u16string m_inlineText;
    int64_t m_pendingFormulaText = -1;
};

// The sheet shown on opening: the tab saved in front when it is a
// worksheet, else the first worksheet.
const Globals::Sheet* frontWorksheet(const Globals& g)
{
    if (g.activeTab >= 0 && size_t(g.activeTab) < g.sheets.size() && g.sheets[size_t(g.activeTab)].type == 0)
        return &g.sheets[size_t(g.activeTab)];
    for (const Globals::Sheet& s : g.sheets)
        if (s.type == 0) return &s;
    return nullptr;
}
} // namespace

std::optional<SheetRefusal> readWorksheet(Bytes file, RowSink& sink)
{
    if (!isCompoundDocument(file)) return SheetRefusal::NotAWorkbook;
    bool damaged = false;
    const std::optional<Stream> stream = readStream(file, {u"Workbook", u"Book"}, &damaged);
    if (!stream) return damaged ? SheetRefusal::Damaged : SheetRefusal::NotAWorkbook;
    Globals globals;
    if (const auto refused = readGlobals(stream->bytes, globals)) return refused;
    if (globals.encrypted) return SheetRefusal::Protected;
    const Globals::Sheet* sheet = frontWorksheet(globals);
    if (!sheet) return SheetRefusal::NoWorksheet;
    SheetCells cells(globals);
    if (const auto refused = cells.read(stream->bytes, sheet->offset)) return refused;
    sink.sheet(std::u16string_view(globals.sheetNames).substr(sheet->name.offset, sheet->name.length));
    cells.emit(sink);
    return std::nullopt;
}

} // namespace xls
