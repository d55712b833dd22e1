#pragma once
// Single- and double-byte code pages of files written on Windows, decoded
// through iconv. The shop's own code page is GB18030 (a superset of GBK).
#include "platform/files/text_file.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace pf::office {

inline constexpr const char* kShopCodePage = "GB18030";

// The iconv name of a dBASE table's language-driver byte. 0 (none given), the
// generic "ANSI" byte 0x57 and bytes not known here mean the shop's code page.
const char* dbaseCodePage(unsigned char languageDriver);

// Decodes bytes of one code page; a byte sequence the code page does not hold
// becomes U+FFFD. One decoder serves many fields. The shop's own code page
// goes through the text import's GB18030 decoding, the others through iconv.
class CodePageDecoder {
public:
    explicit CodePageDecoder(const char* codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool isValid() const;
    // Appends the text of `bytes` to `out`.
    void decode(QByteArrayView bytes, QString& out);
    QString decode(const QByteArray& bytes);

private:
    std::unique_ptr<files::TextDecoder> m_shop;
    void* m_iconv = nullptr;
    QByteArray m_buffer;
};

} // namespace pf::office
