/*
 * Maps a table's language-driver byte to a code page name, and decodes field bytes in such a code
 * page to QString. Decoding takes one of three paths: pure ASCII is copied, the shop's code page
 * goes through files::TextDecoder, and other pages go through iconv to UTF-8. Each call decodes a
 * complete field, but calls share the converter and m_buffer, so one decoder must not run on two
 * threads at once.
 */
#include "platform/office/code_page.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace pf::office {

namespace {
struct DriverCodePage {
    unsigned char driver;
    const char* codePage;
};

// Language-driver bytes as dBASE, FoxPro and their successors write them.
constexpr DriverCodePage kDrivers[] = {
    {0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x04, "MACINTOSH"},
    {0x13, "CP932"},  {0x1B, "CP437"},  {0x26, "CP866"},  {0x37, "CP850"},
    {0x4D, "GB18030"}, {0x4E, "CP949"}, {0x4F, "BIG5"},   {0x50, "CP874"},
    {0x58, "CP1252"}, {0x59, "CP1252"}, {0x64, "CP852"},  {0x65, "CP866"},
    {0x66, "CP865"},  {0x67, "CP861"},  {0x6A, "CP737"},  {0x6B, "CP857"},
    {0x78, "BIG5"},   {0x79, "CP949"},  {0x7A, "GB18030"}, {0x7B, "CP932"},
    {0x7C, "CP874"},  {0x7D, "CP1255"}, {0x7E, "CP1256"}, {0x87, "CP852"},
    {0xC8, "CP1250"}, {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"},
    {0xCC, "CP1257"},
};

iconv_t handle(void* p) { return static_cast<iconv_t>(p); }
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

const char* dbaseCodePage(unsigned char languageDriver)
{
    for (const DriverCodePage& d : kDrivers)
        if (d.driver == languageDriver) return d.codePage;
    // A byte not in the table, 0x00 for one, falls back to the shop's code page.
    return kShopCodePage;
}

CodePageDecoder::CodePageDecoder(const char* codePage)
{
    if (std::strcmp(codePage, kShopCodePage) == 0)
        m_shop = std::make_unique<files::TextDecoder>(files::TextEncoding::Gb18030);
    else
        m_iconv = iconv_open("UTF-8", codePage);
}

CodePageDecoder::~CodePageDecoder()
{
    // isValid() is also true for the shop's decoder, which opened no iconv descriptor to close.
    if (!m_shop && isValid()) iconv_close(handle(m_iconv));
}

bool CodePageDecoder::isValid() const { return m_shop || handle(m_iconv) != kNoIconv; }

QString CodePageDecoder::decode(const QByteArray& bytes)
{
    QString text;
    decode(bytes, text);
    return text;
}

void CodePageDecoder::decode(QByteArrayView bytes, QString& out)
{
    // With no converter, bytes are still kept, each as its Latin-1 character: 0xE9 gives U+00E9.
    if (isAscii(bytes) || !isValid()) {
        out += QLatin1StringView(bytes.data(), bytes.size());
        return;
    }
    if (m_shop) {
        m_shop->decode(bytes, out);
        m_shop->finish(out); // each field stands alone
        return;
    }
    static const QByteArray replacement = QByteArrayLiteral("\xEF\xBF\xBD");
    // Clears any shift state the previous field left in the shared descriptor.
    iconv(handle(m_iconv), nullptr, nullptr, nullptr, nullptr);
    // Every byte gives at most 4 UTF-8 bytes or one 3-byte replacement.
    m_buffer.resize(bytes.size() * 4 + 4);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* dst = m_buffer.data();
    size_t outLeft = size_t(m_buffer.size());
    while (inLeft > 0) {
        // On an error iconv has already moved both pointers past what it converted, so the loop
        // resumes at the offending byte. CP932 bytes 41 81 write "A", then one replacement for the
        // cut-off 81.
        if (iconv(handle(m_iconv), &in, &inLeft, &dst, &outLeft) != size_t(-1)) break;
        if (errno == E2BIG) break; // cannot happen with the room given
        // An invalid or cut-off sequence: one byte becomes one replacement.
        ++in;
        --inLeft;
        if (outLeft < size_t(replacement.size())) break;
        std::memcpy(dst, replacement.constData(), size_t(replacement.size()));
        dst += replacement.size();
        outLeft -= size_t(replacement.size());
    }
    // outLeft is the unused room: for those two bytes 12 - 8 = 4 bytes of UTF-8.
    out += QString::fromUtf8(m_buffer.constData(), qsizetype(m_buffer.size() - qsizetype(outLeft)));
}

} // namespace pf::office
