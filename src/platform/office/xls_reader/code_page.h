#pragma once
// The texts of an Excel 5 workbook: bytes in the code page its CODEPAGE
// record names, turned into UTF-16.
#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <string>

namespace xls {

class CodePage {
public:
    CodePage() = default;
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    ~CodePage();

    // The code page by its Windows number.
    void select(uint16_t number);
    // Appends `count` bytes as text. Bytes the code page cannot read become
    // U+FFFD; without a usable code page every byte is read as Latin-1.
    void append(std::u16string& out, const uint8_t* p, size_t count);

private:
    void convert(std::u16string& out, const uint8_t* p, size_t count);

    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t m_iconv = kNone;
    bool m_euroAt80 = false; // Windows' code page 936: the byte 0x80 alone is €
};

// Characters as BIFF8 stores them: 8-bit (the high bytes, all zero, left
// out) or UTF-16LE.
void appendChars(std::u16string& out, const uint8_t* p, size_t count, bool wide);

} // namespace xls
