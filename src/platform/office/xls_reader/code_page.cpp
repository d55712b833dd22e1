#include "platform/office/xls_reader/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace xls {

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

CodePage::~CodePage()
{
    if (m_iconv != kNone) iconv_close(m_iconv);
}

void CodePage::select(uint16_t number)
{
    if (m_iconv != kNone) iconv_close(m_iconv);
    char name[16];
    switch (number) {
    case 367: std::strcpy(name, "ASCII"); break;
    case 936: std::strcpy(name, "GB18030"); break; // GBK and its superset (but for 0x80)
    case 950: std::strcpy(name, "BIG5"); break;
    case 1200: std::strcpy(name, "UTF-16LE"); break;
    case 10000:
    case 32768: std::strcpy(name, "MACINTOSH"); break;
    case 32769: std::strcpy(name, "CP1252"); break;
    default: std::snprintf(name, sizeof name, "CP%u", unsigned(number));
    }
    m_iconv = iconv_open("UTF-16LE", name);
    m_euroAt80 = number == 936;
}

void CodePage::append(std::u16string& out, const uint8_t* p, size_t count)
{
    const bool ascii = std::all_of(p, p + count, [](uint8_t b) { return b < 0x80; });
    if (ascii || m_iconv == kNone) {
        appendChars(out, p, count, false);
        return;
    }
    if (!m_euroAt80) {
        convert(out, p, count);
        return;
    }
    // Windows' table has € at 0x80, where GB18030 has nothing. A byte 0x80
    // stands alone only where no character of two or four bytes takes it in.
    size_t from = 0;
    for (size_t i = 0; i < count;) {
        const uint8_t b = p[i];
        if (b == 0x80) {
            convert(out, p + from, i - from);
            out.push_back(u'\u20AC');
            from = ++i;
        } else if (b > 0x80 && b < 0xFF && i + 1 < count) {
            const bool four = p[i + 1] >= 0x30 && p[i + 1] <= 0x39;
            i += four ? 4 : 2;
        } else {
            ++i;
        }
    }
    convert(out, p + from, count - from);
}

void CodePage::convert(std::u16string& out, const uint8_t* p, size_t count)
{
    if (count == 0) return;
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

} // namespace xls
