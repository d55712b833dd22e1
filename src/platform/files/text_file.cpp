#include "platform/files/text_file.h"

#include "platform/files/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <iconv.h>
#include <optional>

namespace pf::files {

namespace {
// GB18030 through glibc's iconv, for a Qt built without ICU's converters.
// Null when a byte sequence is not valid.
std::optional<QByteArray> iconvConvert(QByteArrayView bytes, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    const bool ok = iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)
                    && iconv(cd, nullptr, nullptr, &dst, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

// A reading that finds no byte sequence the encoding does not have; when
// `whole` is false the bytes are the start of a text, and a character cut off
// at their end does not count against them.
std::optional<QString> strictUtf8(QByteArrayView bytes, bool whole)
{
    QStringDecoder decoder(QStringDecoder::Utf8, whole ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The shop's code page as the import reads it (TextDecoder), so that the
// euro sign that Windows writes as a lone 0x80 counts as a character.
std::optional<QString> strictGb18030(QByteArrayView bytes, bool whole)
{
    TextDecoder decoder(TextEncoding::Gb18030);
    QString text;
    decoder.decode(bytes, text);
    if (whole)
        decoder.finish(text);
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

// The 3755 common characters (GB2312 level 1), decoded once.
const QSet<char32_t>& commonHanzi()
{
    static const QSet<char32_t> set = [] {
        QSet<char32_t> chars;
        QByteArray all;
        for (int lead = 0xB0; lead <= 0xD7; ++lead)
            for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail)
                all += char(lead), all += char(trail);
        if (const std::optional<QString> text = strictGb18030(all, true))
            for (char32_t c : text->toUcs4())
                chars.insert(c);
        return chars;
    }();
    return set;
}

// How unlike a Chinese shop's text a character is: 0 for ASCII, common
// characters and Chinese punctuation; 1 for what such a file may hold now and
// then (price and size signs, rarer characters, symbols); 3 for the rest
// (Latin letters with accents, other scripts, box drawing, private use).
int strangeness(char32_t c)
{
    static constexpr char32_t latin1Signs[] = {0xA0, 0xA5, 0xA9, 0xAE, 0xB0, 0xB1, 0xB2, 0xB3, 0xB5, 0xB7, 0xD7, 0xF7};
    if (c < 0x80 || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x2000 && c <= 0x206F)
        || commonHanzi().contains(c))
        return 0;
    if (c < 0x100)
        return std::find(std::begin(latin1Signs), std::end(latin1Signs), c) != std::end(latin1Signs) ? 1 : 3;
    if (c >= 0x2500 && c <= 0x259F) // box drawing and blocks
        return 3;
    const bool expected = (c >= 0x2000 && c <= 0x27BF)    // letterlike, arrows, maths, shapes, dingbats
                          || (c >= 0x2E80 && c <= 0x9FFF) // CJK radicals, symbols, kana, ideographs
                          || (c >= 0xF900 && c <= 0xFAFF) // CJK compatibility ideographs
                          || (c >= 0xFE30 && c <= 0xFE4F) // CJK compatibility forms
                          || (c >= 0x1F300 && c <= 0x1FAFF) // pictographs
                          || (c >= 0x20000 && c <= 0x3FFFF); // CJK extensions
    return expected ? 1 : 3;
}

// Judged on the beginning of the text: enough to decide, cheap on a large import.
qsizetype strangeness(const QString& text)
{
    constexpr qsizetype kSample = 65536;
    qsizetype sum = 0;
    for (char32_t c : QStringView(text).left(kSample).toUcs4())
        sum += strangeness(c);
    return sum;
}
} // namespace

// Both encodings read many byte strings without error ("目录" in GB18030 is
// valid UTF-8, "Ŀ¼"), so each reading is ranked by how unlike a Chinese
// shop's text it is; UTF-8 wins a tie. When neither reads cleanly, the text is
// GB18030 with replacements, as the shop's old files are.
TextStart textStart(QByteArrayView head, bool whole)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (head.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (head.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    const std::optional<QString> utf8 = strictUtf8(head, whole);
    const qsizetype utf8Strangeness = utf8 ? strangeness(*utf8) : 0;
    if (utf8 && utf8Strangeness == 0)
        return {TextEncoding::Utf8, 0};
    const std::optional<QString> gb = strictGb18030(head, whole);
    if (gb && (!utf8 || strangeness(*gb) < utf8Strangeness))
        return {TextEncoding::Gb18030, 0};
    return {utf8 ? TextEncoding::Utf8 : TextEncoding::Gb18030, 0};
}

bool mayBeText(QByteArrayView head)
{
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) return true;
    return std::none_of(head.begin(), head.end(), [](char c) {
        const auto b = uchar(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
    });
}

QString decodeText(const QByteArray& bytes)
{
    const TextStart start = textStart(bytes, true);
    QString text;
    TextDecoder decoder(start.encoding);
    decoder.decode(QByteArrayView(bytes).sliced(start.bomBytes), text);
    decoder.finish(text);
    return text;
}

namespace {
QStringDecoder::Encoding qtEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE: return QStringDecoder::Utf16LE;
    case TextEncoding::Utf16BE: return QStringDecoder::Utf16BE;
    default: return QStringDecoder::Utf8;
    }
}

// GB18030 through the general converter (ICU's through Qt, or glibc's iconv
// where Qt has none); bytes it cannot read become U+FFFD.
QString slowGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    if (decoder.isValid())
        return decoder.decode(bytes);
    QString out;
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes.data(), bytes.size());
    out.resize(bytes.size() + 1);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = size_t(out.size()) * 2;
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &dst, &dstLeft) == size_t(-1) && dstLeft >= 2) {
        ++in; // a byte that starts no character, or a character cut off: one replacement
        --inLeft;
        *reinterpret_cast<char16_t*>(dst) = u'\uFFFD';
        dst += 2;
        dstLeft -= 2;
    }
    iconv_close(cd);
    out.resize(qsizetype(reinterpret_cast<QChar*>(dst) - out.constData()));
    return out;
}

constexpr int kLeads = 0xFF - 0x81, kTrails = 0xFF - 0x40; // leads 0x81-0xFE, trails 0x40-0xFE

// GB18030's two-byte characters (all of GBK: every Chinese character a shop
// writes) by lead and trail byte, from the general converter once; 0 where a
// code is no single character.
const std::vector<char16_t>& twoByteCharacters()
{
    static const std::vector<char16_t> table = [] {
        QByteArray codes;
        codes.reserve(kLeads * kTrails * 3);
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                codes += char(lead), codes += char(trail), codes += '\x01';
        const QString characters = slowGb18030(codes);
        std::vector<char16_t> t(size_t(kLeads * kTrails), 0);
        size_t code = 0;
        for (qsizetype at = 0; at < characters.size() && code < t.size(); ++code) {
            const qsizetype end = characters.indexOf(u'\x01', at);
            if (end < 0)
                break;
            if (end == at + 1 && characters[at] != QChar::ReplacementCharacter)
                t[code] = characters[at].unicode();
            at = end + 1;
        }
        return t;
    }();
    return table;
}
} // namespace

TextDecoder::TextDecoder(TextEncoding encoding)
    : m_gb18030(encoding == TextEncoding::Gb18030), m_qt(qtEncoding(encoding))
{
}

void TextDecoder::decode(QByteArrayView piece, QString& out)
{
    const qsizetype had = out.size();
    if (!m_gb18030) {
        out.resize(had + m_qt.requiredSpace(piece.size()));
        const QChar* end = m_qt.appendToBuffer(out.data() + had, piece);
        out.resize(end - out.constData());
        return;
    }
    // Character by character: ASCII as it stands, two-byte codes through the
    // table, four-byte ones (rare) through the general converter. A lone 0x80
    // is the euro sign, as Windows' code page 936 has it (GB18030 has nothing
    // there); a 0x80 after a lead byte is that character's second byte.
    QByteArray joined;
    QByteArrayView bytes = piece;
    if (!m_pending.isEmpty()) {
        joined = m_pending + piece.toByteArray();
        bytes = joined;
        m_pending.clear();
    }
    const std::vector<char16_t>& table = twoByteCharacters();
    out.resize(had + bytes.size()); // never more characters than bytes
    char16_t* dst = reinterpret_cast<char16_t*>(out.data() + had);
    const auto* p = reinterpret_cast<const quint8*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const quint8 b = p[i];
        if (b < 0x80) {
            *dst++ = b;
            ++i;
            continue;
        }
        if (b == 0x80 || b == 0xFF) {
            *dst++ = b == 0x80 ? u'\u20AC' : u'\uFFFD';
            ++i;
            continue;
        }
        if (i + 1 >= n)
            break; // cut off: the next piece completes it
        const quint8 t = p[i + 1];
        qsizetype length = 2;
        if (t >= 0x40 && t <= 0xFE) {
            if (const char16_t c = table[size_t((b - 0x81) * kTrails + (t - 0x40))]) {
                *dst++ = c;
                i += 2;
                continue;
            }
        } else if (t >= 0x30 && t <= 0x39) {
            if (i + 3 >= n)
                break;
            length = 4;
        } else {
            *dst++ = u'\uFFFD';
            ++i;
            continue;
        }
        const QString slow = slowGb18030(bytes.sliced(i, length));
        std::memcpy(dst, slow.utf16(), size_t(slow.size()) * 2);
        dst += slow.size();
        i += length;
    }
    m_pending = bytes.sliced(i).toByteArray();
    out.resize(qsizetype(reinterpret_cast<QChar*>(dst) - out.constData()));
}

void TextDecoder::finish(QString& out)
{
    if (!m_pending.isEmpty())
        out += QChar::ReplacementCharacter;
    m_pending.clear();
}

std::optional<QString> readText(const QString& path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

QByteArray encodeGb18030(const QString& text)
{
    QStringEncoder encoder("GB18030", QStringEncoder::Flag::Stateless);
    if (encoder.isValid())
        return encoder.encode(text);
    if (const auto gb = iconvConvert(text.toUtf8(), "GB18030//TRANSLIT", "UTF-8"))
        return *gb;
    return text.toUtf8();
}

struct TextWriter::Impl {
    QSaveFile file;
    // One encoder for every line; invalid where Qt has no GB18030 of its own.
    QStringEncoder encoder{"GB18030", QStringEncoder::Flag::Stateless};
    // Lines are gathered here and written in large pieces by the writer itself,
    // so that a failed write is seen at once, with the system's reason.
    QByteArray pending;
    bool failed = false;

    bool writePending(QString& error)
    {
        // A write cut short (a disk filling up) is tried again for the rest,
        // which then fails with the system's reason.
        for (qsizetype done = 0; done < pending.size();) {
            const qint64 written = file.write(pending.constData() + done, pending.size() - done);
            if (written <= 0) {
                error = file.errorString();
                failed = true;
                return false;
            }
            done += qsizetype(written);
        }
        pending.resize(0); // keeps its room for the next piece
        return true;
    }
};

namespace {
constexpr qsizetype kWriteChunk = 64 * 1024;
} // namespace

TextWriter::TextWriter() : d(new Impl) {}
TextWriter::~TextWriter()
{
    discard();
    delete d;
}

bool TextWriter::open(const QString& path)
{
    discard();
    d->failed = false;
    if (QFileInfo(path).isDir()) {
        m_error = QStringLiteral("%1 是文件夹").arg(path);
        return false;
    }
    d->file.setFileName(path);
    d->pending.clear();
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = d->file.errorString();
        return false;
    }
    return true;
}

bool TextWriter::writeLine(const QString& line)
{
    if (!d->file.isOpen() || d->failed)
        return false;
    if (d->encoder.isValid()) { // straight into the pending bytes, without a buffer a line
        const qsizetype had = d->pending.size();
        d->pending.resize(had + d->encoder.requiredSpace(line.size()) + 2);
        char* end = d->encoder.appendToBuffer(d->pending.data() + had, line);
        *end++ = '\r';
        *end++ = '\n';
        d->pending.resize(end - d->pending.constData());
    } else {
        d->pending += encodeGb18030(line);
        d->pending += "\r\n";
    }
    return d->pending.size() < kWriteChunk || d->writePending(m_error);
}

bool TextWriter::close()
{
    if (!d->file.isOpen())
        return !d->failed;
    if (d->failed || !d->writePending(m_error)) {
        d->file.cancelWriting();
        d->file.commit(); // only removes the temporary file
        return false;
    }
    if (!d->file.commit()) {
        m_error = d->file.errorString();
        d->failed = true;
        return false;
    }
    return true;
}

void TextWriter::discard()
{
    if (!d->file.isOpen())
        return;
    d->file.cancelWriting();
    d->file.commit();
}

} // namespace pf::files
