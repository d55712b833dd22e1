/*
 * Turns cells into a compact byte form and back, and manages the rows that hold those bytes.
 * RowEncoder writes a tag and payload per cell into a reusable buffer; seek, decodeAt and rowSize
 * walk the same bytes. Neither a row length nor cell offsets are stored, so the column count must
 * come from the caller, and reaching a cell means stepping over those before it. A Row points
 * either into memory owned elsewhere or to a block of its own, and a flag tells which, so that
 * only its own block is deleted.
 */
#include "platform/report/data/row_buffer.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstring>

namespace pf::report {

namespace {
// The encoder, decodeAt and seek must agree on each tag and its payload, since a reader has no
// other way to find the next cell.
enum Tag : quint8 { kNull = 0, kInteger = 1, kReal = 2, kCents = 3, kLatin1 = 4, kUtf16 = 5 };

// Takes seven bits per byte, lowest group first, up to and including the first byte without the
// high bit, and leaves p behind it. The bytes AC 02 give 44 | 2 << 7 = 300. p must stand at a
// complete varint.
quint64 getVarint(const quint8*& p)
{
    quint64 v = 0;
    int shift = 0;
    while (*p & 0x80) {
        v |= quint64(*p++ & 0x7f) << shift;
        shift += 7;
    }
    v |= quint64(*p++) << shift;
    return v;
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
// Undoes zigzag: 3 gives 1 ^ -1 = -2.
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

// A first small chunk (a label's one row), then large ones for a large retrieve.
constexpr size_t kFirstChunkBytes = 64 * 1024;
constexpr size_t kChunkBytes = 2 * 1024 * 1024;
} // namespace

QVariant Cell::toVariant() const
{
    switch (kind) {
    case Kind::Integer: return QVariant(integer);
    case Kind::Real: return QVariant(real);
    case Kind::Text: return QVariant(text);
    case Kind::Null: break;
    }
    return {};
}

Cell Cell::fromVariant(const QVariant& value)
{
    Cell c;
    if (!value.isValid() || value.isNull()) return c;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Long:
        c.kind = Kind::Integer;
        c.integer = value.toLongLong();
        return c;
    // An unsigned 64-bit value may not fit into qint64, so it goes through double: below 9.0e15 it
    // still becomes an exact integer, above that a real.
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return ofNumber(value.toDouble());
    case QMetaType::QByteArray:
        return ofText(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QDate:
        return ofText(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        return ofText(value.toDateTime().toString(Qt::ISODate));
    default:
        return ofText(value.toString());
    }
}

Cell Cell::ofText(const QString& text)
{
    Cell c;
    c.kind = Kind::Text;
    c.text = text;
    return c;
}

Cell Cell::ofNumber(double value)
{
    Cell c;
    // The limit lies just under 2^53 (about 9.007e15), up to which a double holds every whole
    // number exactly. So 5.0 becomes Integer 5, while 5.5, infinities and NaN stay Real.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        c.kind = Kind::Integer;
        c.integer = qint64(value);
    } else {
        c.kind = Kind::Real;
        c.real = value;
    }
    return c;
}

namespace codec {

void appendCell(QByteArray& out, const Cell& cell)
{
    // One encoder writes every cell, whichever way it arrives.
    thread_local RowEncoder encoder;
    encoder.clear();
    encoder.putCell(cell);
    out.append(reinterpret_cast<const char*>(encoder.data()), qsizetype(encoder.size()));
}

// Makes room behind m_size without advancing it; the put methods add the bytes they really wrote.
// Growing may move the buffer, so a pointer from an earlier call must not be used after the next
// one.
quint8* RowEncoder::reserve(size_t bytes)
{
    if (m_size + bytes > m_bytes.size()) m_bytes.resize(std::max(m_bytes.size() * 2, m_size + bytes));
    return m_bytes.data() + m_size;
}

namespace {
// Counterpart of getVarint: 300 is written as AC 02, and a full 64-bit value takes ten bytes.
quint8* writeVarint(quint8* p, quint64 v)
{
    while (v >= 0x80) {
        *p++ = quint8(v) | 0x80;
        v >>= 7;
    }
    *p++ = quint8(v);
    return p;
}

// Decodes well-formed UTF-8 into UTF-16; -1 on any malformed sequence.
qsizetype decodeUtf8(const quint8* in, size_t n, char16_t* out)
{
    char16_t* const start = out;
    for (size_t i = 0; i < n;) {
        const quint8 b = in[i];
        if (b < 0x80) { // ASCII, the most common by far
            *out++ = b;
            ++i;
            continue;
        }
        // Three bytes (all of Chinese) without the general loop's branches.
        if ((b & 0xf0) == 0xe0 && i + 3 <= n && (in[i + 1] & 0xc0) == 0x80 && (in[i + 2] & 0xc0) == 0x80) {
            const char32_t c3 = char32_t(b & 0x0f) << 12 | char32_t(in[i + 1] & 0x3f) << 6 | (in[i + 2] & 0x3f);
            // The fast path has to make these checks itself: a three-byte form of a value below
            // 0x800 is overlong, and D800 to DFFF are surrogates. For example, E4 B8 AD gives
            // 0x4000 | 0xE00 | 0x2D = 0x4E2D.
            if (c3 < 0x800 || (c3 >= 0xd800 && c3 < 0xe000)) return -1;
            *out++ = char16_t(c3);
            i += 3;
            continue;
        }
        char32_t c;
        size_t len;
        // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they
        // are no lead bytes; nor is a stray continuation byte.
        if (b >= 0xc2 && b < 0xe0) { c = b & 0x1f; len = 2; }
        else if (b >= 0xe0 && b < 0xf0) { c = b & 0x0f; len = 3; }
        else if (b >= 0xf0 && b < 0xf5) { c = b & 0x07; len = 4; }
        else return -1;
        // A sequence cut off by the end of the text is malformed; the test also keeps the next
        // loop within n.
        if (i + len > n) return -1;
        for (size_t k = 1; k < len; ++k) {
            if ((in[i + k] & 0xc0) != 0x80) return -1;
            c = (c << 6) | (in[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10ffff)) ||
            (c >= 0xd800 && c < 0xe000))
            return -1;
        // Values beyond 16 bits need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
        // D800 + 3D = D83D and DC00 + 200 = DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            *out++ = char16_t(0xd800 + (c >> 10));
            *out++ = char16_t(0xdc00 + (c & 0x3ff));
        } else {
            *out++ = char16_t(c);
        }
        i += len;
    }
    return out - start;
}
} // namespace

void RowEncoder::putNull()
{
    *reserve(1) = kNull;
    ++m_size;
}

void RowEncoder::putInteger(qint64 value)
{
    // One tag byte plus at most ten varint bytes.
    quint8* start = reserve(11);
    *start = kInteger;
    m_size += size_t(writeVarint(start + 1, zigzag(value)) - start);
}

void RowEncoder::putReal(double d)
{
    // Set inside the second condition, once d is known to be small enough for d * 100 to fit. The
    // cents form is taken just when dividing back gives the same double: 12.34 is kept as 1234,
    // but 0.125 rounds to 13, comes back as 0.13 and so takes the eight-byte form.
    qint64 cents = 0;
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
        // A whole real therefore decodes as Integer, not Real.
        putInteger(qint64(d));
    } else if (std::isfinite(d) && std::fabs(d) < 9.0e13 &&
               double(cents = std::llround(d * 100)) / 100 == d) {
        quint8* start = reserve(11);
        *start = kCents;
        m_size += size_t(writeVarint(start + 1, zigzag(cents)) - start);
    } else {
        quint8* start = reserve(1 + sizeof d);
        *start = kReal;
        std::memcpy(start + 1, &d, sizeof d);
        m_size += 1 + sizeof d;
    }
}

void RowEncoder::putText(const char16_t* text, size_t n)
{
    bool latin1 = true;
    // A single unit above 0xff puts the whole text into UTF-16. The length written below counts
    // units in both forms, so readers double it for UTF-16.
    for (size_t i = 0; i < n && latin1; ++i) latin1 = text[i] <= 0xff;
    quint8* start = reserve(11 + (latin1 ? n : 2 * n));
    quint8* p = start;
    *p++ = latin1 ? kLatin1 : kUtf16;
    p = writeVarint(p, n);
    if (latin1) {
        for (size_t i = 0; i < n; ++i) p[i] = quint8(text[i]);
        p += n;
    } else {
        std::memcpy(p, text, n * 2);
        p += 2 * n;
    }
    m_size += size_t(p - start);
}

// Pure ASCII is copied as it is; other well-formed text is converted in m_wide and handed to
// putText, which may still choose Latin-1: the bytes C3 A9 end up as the single byte E9.
void RowEncoder::putUtf8(const char* text, size_t n)
{
    const auto* in = reinterpret_cast<const quint8*>(text);
    size_t ascii = 0;
    while (ascii < n && in[ascii] < 0x80) ++ascii;
    if (ascii == n) { // plain ASCII: the bytes are already the Latin-1 form
        quint8* start = reserve(11 + n);
        *start = kLatin1;
        quint8* p = writeVarint(start + 1, n);
        if (n > 0) // an empty text may come without any bytes at all
            std::memcpy(p, in, n);
        m_size += size_t(p + n - start);
        return;
    }
    if (m_wide.size() < n) m_wide.resize(n); // UTF-16 never needs more units than UTF-8 has bytes
    const qsizetype units = decodeUtf8(in, n, m_wide.data());
    if (units >= 0) {
        putText(m_wide.data(), size_t(units));
        return;
    }
    // Malformed bytes: Qt's own decoder decides the replacement characters.
    const QString decoded = QString::fromUtf8(text, qsizetype(n));
    putText(reinterpret_cast<const char16_t*>(decoded.utf16()), size_t(decoded.size()));
}

void RowEncoder::putCell(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Kind::Null: putNull(); return;
    case Cell::Kind::Integer: putInteger(cell.integer); return;
    case Cell::Kind::Real: putReal(cell.real); return;
    case Cell::Kind::Text:
        putText(reinterpret_cast<const char16_t*>(cell.text.utf16()), size_t(cell.text.size()));
        return;
    }
}

void RowEncoder::put(const QVariant& value)
{
    // A null value of whatever type takes the UnknownType route and is stored as a Null cell.
    const int type = value.isNull() ? QMetaType::UnknownType : value.typeId();
    switch (type) {
    case QMetaType::QString: {
        const QString* s = static_cast<const QString*>(value.constData());
        putText(reinterpret_cast<const char16_t*>(s->utf16()), size_t(s->size()));
        return;
    }
    case QMetaType::UnknownType: putNull(); return;
    case QMetaType::LongLong:
    case QMetaType::Int: putInteger(value.toLongLong()); return;
    case QMetaType::Double: putReal(*static_cast<const double*>(value.constData())); return;
    default: break;
    }
    // The rest is rare: through the general cell.
    putCell(Cell::fromVariant(value));
}

// Leaves p at the next cell, so a row can be read in order by repeated calls. Texts are copied
// into the Cell, which may outlive the row's block.
Cell decodeAt(const quint8*& p)
{
    Cell c;
    switch (*p++) {
    case kInteger:
        c.kind = Cell::Kind::Integer;
        c.integer = unzigzag(getVarint(p));
        break;
    case kCents:
        c.kind = Cell::Kind::Real;
        c.real = double(unzigzag(getVarint(p))) / 100;
        break;
    case kReal:
        c.kind = Cell::Kind::Real;
        // The eight bytes may start at any address, so they are copied rather than read through a
        // double pointer.
        std::memcpy(&c.real, p, sizeof c.real);
        p += sizeof c.real;
        break;
    case kLatin1: {
        const auto n = qsizetype(getVarint(p));
        c.kind = Cell::Kind::Text;
        c.text = QString::fromLatin1(reinterpret_cast<const char*>(p), n);
        p += n;
        break;
    }
    case kUtf16: {
        const auto n = qsizetype(getVarint(p));
        c.kind = Cell::Kind::Text;
        c.text.resize(n);
        std::memcpy(c.text.data(), p, size_t(n) * 2);
        p += n * 2;
        break;
    }
    default:
        break;
    }
    return c;
}

// Steps over cells by tag and length without building them. With column equal to the number of
// cells it returns the end of the row, which is how rowSize measures it.
const quint8* seek(const quint8* p, int column)
{
    for (int i = 0; i < column; ++i) {
        switch (*p++) {
        case kInteger:
        case kCents: getVarint(p); break;
        case kReal: p += sizeof(double); break;
        case kLatin1: { const auto n = getVarint(p); p += n; break; }
        case kUtf16: { const auto n = getVarint(p); p += n * 2; break; }
        // A Null cell is its tag alone.
        default: break;
        }
    }
    return p;
}

Cell decode(const quint8* data, int column)
{
    if (!data) return {};
    const quint8* p = seek(data, column);
    return decodeAt(p);
}

QByteArray replaceCell(const quint8* data, int columns, int column, const Cell& cell)
{
    // The new cell may differ in size, so the row is rebuilt from three parts: the bytes before
    // the cell, the new encoding, and the remaining columns - column - 1 cells. column must lie
    // between 0 and columns - 1.
    const quint8* at = seek(data, column);
    const quint8* after = seek(at, 1);
    const quint8* end = seek(after, columns - column - 1);
    QByteArray encoded(reinterpret_cast<const char*>(data), at - data);
    appendCell(encoded, cell);
    encoded.append(reinterpret_cast<const char*>(after), end - after);
    return encoded;
}

size_t rowSize(const quint8* data, int columns)
{
    return data ? size_t(seek(data, columns) - data) : 0;
}

} // namespace codec

quint8* RowArena::allocate(size_t bytes)
{
    // A block that does not fit starts a new chunk and the rest of the old one stays unused;
    // blocks handed out never move, so rows can keep pointers to them. A request larger than the
    // usual chunk gets one of its own size.
    if (m_used + bytes > m_capacity) {
        const size_t chunk = m_chunks.empty() ? kFirstChunkBytes : kChunkBytes;
        const size_t size = std::max(chunk, bytes);
        // Not zeroed: every block is written at once.
        m_chunks.push_back({static_cast<quint8*>(allocateLarge(size)), size});
        m_capacity = size;
        m_used = 0;
        m_held += qint64(size);
    }
    quint8* p = m_chunks.back().data + m_used;
    m_used += bytes;
    return p;
}

// Rows still pointing into this arena must not be read afterwards. With capacity back at zero, the
// next allocation starts again with a small chunk.
void RowArena::clear()
{
    for (const Chunk& chunk : m_chunks) freeLarge(chunk.data, chunk.size);
    m_chunks.clear();
    m_used = m_capacity = 0;
    m_held = 0;
}

// Rows are the per-row overhead of the store: keep them small.
static_assert(sizeof(void*) != 8 || sizeof(Row) <= 24);

Row::Row(const quint8* arenaData, quint32 ordinal, RowStatus status)
    : m_data(arenaData), m_ordinal(ordinal), m_status(status)
{
}

Row::Row(Row&& other) noexcept
    : m_data(other.m_data), m_changes(std::move(other.m_changes)), m_ordinal(other.m_ordinal),
      m_status(other.m_status), m_flags(other.m_flags)
{
    // Were kOwned left set, the flag would claim a block that now belongs to the new row. The
    // selection goes with it.
    other.m_data = nullptr;
    other.m_flags = 0;
}

Row& Row::operator=(Row&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = other.m_data;
        m_changes = std::move(other.m_changes);
        m_ordinal = other.m_ordinal;
        m_status = other.m_status;
        m_flags = other.m_flags;
        other.m_data = nullptr;
        other.m_flags = 0;
    }
    return *this;
}

Row::~Row() { release(); }

// Deletes a block made by setData, but just forgets a pointer into an arena. Clearing the flag
// makes a second call harmless.
void Row::release()
{
    if (m_flags & kOwned) delete[] m_data;
    m_data = nullptr;
    m_flags &= ~kOwned;
}

void Row::setData(const QByteArray& encoded)
{
    // Copied before release, because encoded may refer to the very block being replaced. Status,
    // ordinal and recorded changes stay as they are.
    auto* block = new quint8[size_t(encoded.size())];
    std::memcpy(block, encoded.constData(), size_t(encoded.size()));
    const bool selected = this->selected();
    release();
    m_data = block;
    m_flags = kOwned | (selected ? kSelected : 0);
}

RowChanges& Row::ensureChanges(int columns)
{
    // The first call takes the current cells as the original ones, so it must come before the
    // setData that changes them. Later calls return the same record.
    if (!m_changes) {
        m_changes = std::make_unique<RowChanges>();
        m_changes->original = QByteArray(reinterpret_cast<const char*>(m_data), qsizetype(codec::rowSize(m_data, columns)));
        m_changes->modified.assign(size_t(columns), false);
    }
    return *m_changes;
}

qint64 Row::heapBytes(int columns) const
{
    // Counts what the row holds outside its own object. Arena data is left out, since bytesHeld
    // covers it; the modified flags are taken as one bit per column plus a small allowance.
    qint64 bytes = (m_flags & kOwned) ? qint64(codec::rowSize(m_data, columns)) : 0;
    if (m_changes) bytes += qint64(sizeof(RowChanges)) + m_changes->original.capacity() + columns / 8 + 8;
    return bytes;
}

} // namespace pf::report
