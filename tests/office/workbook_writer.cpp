/*
 * Builds the bytes of a BIFF workbook for tests. The setters encode what they are given and append
 * it to separate buffers for formats, shared strings, sheet records and other sheets, and file()
 * joins these into one stream and wraps it in a compound document. Because the joining waits until
 * file(), the different kinds of setter may be called in any order; within one kind, call order is
 * file order. The version is fixed at construction, since text() and bof() already encode by it
 * while the workbook is being filled.
 */
#include "workbook_writer.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace test {

namespace {
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kWindow1 = 0x003D, kSst = 0x00FC,
                  kContinue = 0x003C, kFormat = 0x041E, kXf = 0x00E0;
// Sector numbers with a special meaning in the allocation table: the end of a chain and an unused
// sector. Directory entries use kFree for "no sibling" and "no child" as well.
constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;

// True for an empty text, which is therefore written with the 8-bit option.
bool fitsInBytes(QStringView text) { return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; }); }

// Without `wide` the high byte is dropped, so a caller checks fitsInBytes first or accepts the
// loss. U+4E2D goes out wide as 2D 4E.
QByteArray characters(QStringView text, bool wide)
{
    QByteArray out;
    for (QChar c : text) {
        out += char(c.unicode() & 0xFF);
        if (wide) out += char(c.unicode() >> 8);
    }
    return out;
}

// The body is 8 bytes in Excel 95 and 16 in Excel 97, which adds two 32-bit fields.
QByteArray bofBody(quint16 kind, WorkbookWriter::Version version)
{
    if (version == WorkbookWriter::Version::Excel95)
        return WorkbookWriter::u16(0x0500) + WorkbookWriter::u16(kind) + WorkbookWriter::u16(0x0DBB) + WorkbookWriter::u16(0x07CC);
    return WorkbookWriter::u16(0x0600) + WorkbookWriter::u16(kind) + WorkbookWriter::u16(0x0DBB)
           + WorkbookWriter::u16(0x07CC) + WorkbookWriter::u32(0) + WorkbookWriter::u32(0x0006);
}
} // namespace

QByteArray WorkbookWriter::u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray WorkbookWriter::u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray WorkbookWriter::f64(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

// The length field has 16 bits, so a body must stay under 65,536 bytes. Nothing is split here;
// setSharedStrings cuts its own bodies before calling this.
QByteArray WorkbookWriter::record(quint16 type, const QByteArray& body) { return u16(type) + u16(quint16(body.size())) + body; }

// The length counts UTF-16 units, not bytes: "AB" wide becomes 02 00, 01, 41 00 42 00.
QByteArray WorkbookWriter::unicodeString(const QString& text, bool wide)
{
    return u16(quint16(text.size())) + char(wide ? 1 : 0) + characters(text, wide);
}

QByteArray WorkbookWriter::cellHead(quint16 row, quint16 column, quint16 xf) { return u16(row) + u16(column) + u16(xf); }

// Excel 97: a length in `lengthBytes`, an option byte and the characters;
// Excel 95: a length in one byte and Latin-1 bytes.
QByteArray WorkbookWriter::text(const QString& text, int lengthBytes) const
{
    if (m_version == Version::Excel95) return QByteArray(1, char(text.size())) + text.toLatin1();
    const QByteArray full = unicodeString(text, !fitsInBytes(text));
    // The one-byte form replaces the 16-bit length and keeps the option byte and characters behind
    // it, so such a text must not exceed 255 characters.
    return lengthBytes == 2 ? full : char(text.size()) + full.mid(2);
}

void WorkbookWriter::addFormat(quint16 number, const QString& code) { m_formats += record(kFormat, u16(number) + text(code, 2)); }

void WorkbookWriter::setSharedStringRecords(const QList<QByteArray>& bodies)
{
    // Replaces what either shared-string setter stored before; the last call wins.
    m_sharedStrings.clear();
    for (qsizetype i = 0; i < bodies.size(); ++i) m_sharedStrings += record(i == 0 ? kSst : kContinue, bodies[i]);
}

void WorkbookWriter::setSharedStrings(const QStringList& strings, int recordLimit)
{
    // The SST body opens with two counts, all uses and distinct strings. Both are the list's size,
    // as duplicates in the list are not merged.
    QList<QByteArray> bodies{u32(quint32(strings.size())) + u32(quint32(strings.size()))};
    for (const QString& s : strings) {
        // The length and options stay together with at least one character.
        if (bodies.last().size() + 4 > recordLimit) bodies.append(QByteArray());
        QStringView rest(s);
        bodies.last() += u16(quint16(s.size()));
        bool first = true;
        // Runs at least once, so that an empty string still gets its option byte. With a limit of
        // 20, a first string of 15 Latin letters follows the 8 bytes of counts and 2 of length: 9
        // letters fit after the option byte, and the other 6 open the next body. A limit of 4 or
        // more keeps every string advancing.
        do {
            if (!first) bodies.append(QByteArray());
            const qsizetype room = recordLimit - bodies.last().size() - 1;
            QStringView part = rest.left(room);
            bool wide = !fitsInBytes(part);
            // Two bytes a character halve what fits: 9 bytes of room take 4 characters and leave
            // one byte unused.
            if (wide) part = rest.left(room / 2);
            bodies.last() += char(wide ? 1 : 0);
            bodies.last() += characters(part, wide);
            rest = rest.sliced(part.size());
            first = false;
        } while (!rest.isEmpty());
    }
    m_sharedStrings.clear();
    for (qsizetype i = 0; i < bodies.size(); ++i) m_sharedStrings += record(i == 0 ? kSst : kContinue, bodies[i]);
}

void WorkbookWriter::addSheetRecord(quint16 type, const QByteArray& body) { m_sheet += record(type, body); }

// Walks the stored records from header to header to find the used range, then puts a DIMENSIONS
// record in front. A DIMENSIONS record given by the test, wherever it stands, leaves the sheet
// untouched.
QByteArray WorkbookWriter::sheetRecords() const
{
    constexpr quint16 kDimensions = 0x0200, kRow = 0x0208, kMulRk = 0x00BD, kMulBlank = 0x00BE;
    constexpr quint16 kCells[] = {0x0006, 0x0206, 0x0406, 0x0201, 0x0203, 0x0204, 0x0205, 0x027E, kMulRk, kMulBlank, 0x00FD, 0x00D6};
    // The rows of the cells and ROW records, and the cells' columns, each first and last.
    quint32 first = 0xFFFFFFFF, last = 0, firstColumn = 0xFFFF, lastColumn = 0;
    if (!m_dimensions) return m_sheet;
    auto at16 = [this](qsizetype at) { return qFromLittleEndian<quint16>(m_sheet.constData() + at); };
    for (qsizetype at = 0; at + 4 <= m_sheet.size();) {
        const quint16 type = at16(at), length = at16(at + 2);
        if (type == kDimensions) return m_sheet;
        const bool cell = std::find(std::begin(kCells), std::end(kCells), type) != std::end(kCells);
        // The length checks let a test store a cell record cut short: it is passed over instead of
        // being read beyond its body.
        if ((cell || type == kRow) && length >= 2) {
            first = std::min<quint32>(first, at16(at + 4));
            last = std::max<quint32>(last, at16(at + 4));
        }
        if (cell && length >= 6) {
            const bool run = type == kMulRk || type == kMulBlank;
            firstColumn = std::min<quint32>(firstColumn, at16(at + 6));
            // A run of cells names its first column after the row and its last column in the final
            // two bytes of the body, past a list of varying length.
            lastColumn = std::max<quint32>(lastColumn, run ? at16(at + 4 + length - 2) : at16(at + 6));
        }
        at += 4 + length;
    }
    // The ends named are exclusive: a single cell in A1 gives rows 0 to 1 and columns 0 to 1. ROW
    // records alone give rows but columns 0 to 0.
    if (first > last) first = last = 0; // no cells: no rows named
    else ++last;                        // the row after the last
    const quint16 columns = firstColumn > lastColumn ? 0 : quint16(lastColumn + 1);
    if (firstColumn > lastColumn) firstColumn = 0;
    // Row numbers take 16 bits in Excel 95 and 32 bits in Excel 97.
    const QByteArray rows = m_version == Version::Excel95 ? u16(quint16(first)) + u16(quint16(last)) : u32(first) + u32(last);
    return record(kDimensions, rows + u16(quint16(firstColumn)) + u16(columns) + u16(0))
           + m_sheet;
}

void WorkbookWriter::addOtherSheet(quint8 type, const QByteArray& substream, bool listedFirst)
{
    m_others.append({type, substream, listedFirst});
}

QByteArray WorkbookWriter::bof(quint16 kind) const { return record(kBof, bofBody(kind, m_version)); }

QByteArray WorkbookWriter::file() const
{
    // Globals, then the worksheet, then the other sheets; their places are
    // known once the globals are.
    const bool excel95 = m_version == Version::Excel95;
    const QByteArray window = record(kWindow1, QByteArray(10, '\0') + u16(m_frontTab) + QByteArray(6, '\0'));
    const QByteArray codePage = excel95 ? record(0x0042, u16(m_codePage)) : QByteArray();
    QByteArray xfs;
    for (quint16 f : m_xfFormats) xfs += record(kXf, u16(0) + u16(f) + QByteArray(excel95 ? 12 : 16, '\0'));
    const QByteArray worksheet = bof(0x0010) + sheetRecords() + record(kEof, {});
    const auto listing = [&](quint32 at, quint8 type, const QString& name) {
        return record(kBoundSheet, u32(at) + char(0) + char(type) + text(name, 1));
    };
    const auto globalsWith = [&](quint32 sheetAt) {
        QByteArray first, last;
        // Offsets follow the order the substreams are written in, which is the order they were
        // added, whichever side of the worksheet they are listed on. With the worksheet at 500 and
        // 60 bytes long, the first other sheet starts at 560; if that takes 20 bytes, the second
        // starts at 580.
        quint32 at = sheetAt + quint32(worksheet.size());
        for (qsizetype i = 0; i < m_others.size(); ++i) {
            (m_others[i].listedFirst ? first : last) += listing(at, m_others[i].type, QStringLiteral("Other%1").arg(i + 1));
            at += quint32(m_others[i].substream.size());
        }
        QByteArray sheets = first;
        // Every listing points at the same substream. With none, the worksheet is still in the
        // stream but nothing names it.
        for (int i = 0; i < m_worksheetListings; ++i) sheets += listing(sheetAt, 0, QStringLiteral("Sheet"));
        return record(kBof, bofBody(0x0005, m_version)) + codePage + window + m_formats + xfs + sheets + last
               + m_sharedStrings + record(kEof, {});
    };
    // The inner call only measures the globals. Offsets are fixed 32-bit fields, so the second
    // call, with the real offset, has the same length.
    QByteArray stream = globalsWith(quint32(globalsWith(0).size())) + worksheet;
    for (const OtherSheet& other : m_others) stream += other.substream;
    return compoundDocument(stream, excel95 ? QStringLiteral("Book") : QStringLiteral("Workbook"));
}

// One stream in a compound document: the header, the allocation table, the
// directory, then the stream's sectors. Sectors of 512 bytes, or of 4096
// where the header's 109 table sectors cannot name them all.
QByteArray WorkbookWriter::compoundDocument(QByteArray stream, const QString& name)
{
    // Large enough to live in sectors of its own rather than the small-stream area.
    stream.resize(std::max<qsizetype>(stream.size(), 4096), '\0');
    // The table needs an entry for each of its own sectors, one for the directory and one for each
    // stream sector, so the count grows until it covers itself. A stream of 4096 bytes in 512-byte
    // sectors needs 1 + 1 + 8 entries, and one table sector holds 128.
    const auto tableSectors = [&](qsizetype sector) {
        const qsizetype sectors = (stream.size() + sector - 1) / sector, perTable = sector / 4;
        qsizetype tables = 1;
        while (tables * perTable < tables + 1 + sectors) ++tables;
        return tables;
    };
    const qsizetype sector = tableSectors(512) <= 109 ? 512 : 4096;
    stream.resize((stream.size() + sector - 1) / sector * sector, '\0');
    const quint32 streamSectors = quint32(stream.size() / sector), tables = quint32(tableSectors(sector));
    Q_ASSERT(tables <= 109);

    // The header fills a whole sector, as sector 0 starts one sector into the file.
    QByteArray header(int(sector), '\0');
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
    std::memcpy(header.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    put16(0x18, 0x3E);
    put16(0x1A, sector == 512 ? 3 : 4);
    put16(0x1C, 0xFFFE);
    // The sector size as a power of two: 2^9 is 512, 2^12 is 4096.
    put16(0x1E, sector == 512 ? 9 : 12);
    put16(0x20, 6);
    put32(0x28, sector == 512 ? 0 : 1); // the directory's sectors, counted from version 4 on
    put32(0x2C, tables);
    put32(0x30, tables); // the directory right after the table
    put32(0x38, 4096);   // smaller streams would live in the small-stream area
    put32(0x3C, kEnd);
    put32(0x44, kEnd);
    for (quint32 i = 0; i < 109; ++i) put32(int(0x4C + 4 * i), i < tables ? i : kFree);

    // Filled with FF so that entries past the stream's last sector read as kFree.
    QByteArray fat(int(tables * sector), '\xFF');
    const auto fatEntry = [&](quint32 n, quint32 v) { qToLittleEndian(v, fat.data() + 4 * n); };
    for (quint32 t = 0; t < tables; ++t) fatEntry(t, 0xFFFFFFFD);
    fatEntry(tables, kEnd);
    const quint32 first = tables + 1;
    // With one table sector the directory is sector 1 and the stream starts at 2; eight sectors
    // then chain 2 to 3 and so on up to 9, which holds kEnd.
    for (quint32 s = 0; s < streamSectors; ++s) fatEntry(first + s, s + 1 < streamSectors ? first + s + 1 : kEnd);

    QByteArray directory(int(sector), '\0');
    const auto entry = [&](int n, const QString& entryName, quint8 type, quint32 child, quint32 start, quint32 size) {
        char* e = directory.data() + 128 * n;
        std::memcpy(e, entryName.utf16(), size_t(entryName.size()) * 2);
        // Length in bytes with the closing zero, which the zeroed buffer supplies: "Workbook"
        // gives 18.
        qToLittleEndian(quint16((entryName.size() + 1) * 2), e + 0x40);
        e[0x42] = char(type);
        e[0x43] = 1;
        qToLittleEndian(kFree, e + 0x44);
        qToLittleEndian(kFree, e + 0x48);
        qToLittleEndian(child, e + 0x4C);
        qToLittleEndian(start, e + 0x74);
        qToLittleEndian(size, e + 0x78);
    };
    entry(0, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    // The size is that of the padded stream, so a reader meets zero bytes after the last
    // substream.
    entry(1, name, 2, kFree, first, quint32(stream.size()));
    // Unused entries need kFree in their links, since a zero there would name entry 0, the root.
    for (int n = 2; n < int(sector / 128); ++n) {
        char* e = directory.data() + 128 * n;
        qToLittleEndian(kFree, e + 0x44);
        qToLittleEndian(kFree, e + 0x48);
        qToLittleEndian(kFree, e + 0x4C);
    }
    // This order is what the sector numbers above assume: table from 0, directory at `tables`,
    // stream right after.
    return header + fat + directory + stream;
}

} // namespace test
