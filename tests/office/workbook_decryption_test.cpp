// Workbooks protected without a password to open them are encrypted with the
// file format's default password: they read like any other. One with a
// password of its own stays refused as protected, and a FILEPASS record that
// does not hold what it says is damage, never a crash.
#include "platform/office/xls_reader/compound_file.h"
#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/worksheet.h"

#include <QFile>
#include <QStringList>
#include "sheet_reading.h"
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using xls::SheetRefusal;

std::vector<uint8_t> workbookStream(const char* name)
{
    QFile f(QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray file = f.readAll();
    bool broken = false;
    const auto stream = xls::readStream(xls::Bytes(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())),
                                        {u"Workbook", u"Book"}, &broken);
    return stream ? std::vector<uint8_t>(stream->bytes.begin(), stream->bytes.end()) : std::vector<uint8_t>();
}

using Sheet = test::SheetReading;

Sheet read(const std::vector<uint8_t>& stream) { return test::readWorkbookStream(stream); }

// Where FILEPASS's data starts: the record follows the globals' BOF record
// (16 bytes of data in Excel 97, 8 in Excel 95).
constexpr size_t kFilePassData = 20 + 4, kFilePassData95 = 12 + 4;

TEST(ProtectedWorkbook, OpensWithoutAPasswordFromEachWriter)
{
    // LibreOffice (RC4) and Apache POI (RC4 and RC4 CryptoAPI): streams of many
    // 1024-byte blocks, each with its own key, records and shared strings
    // across their borders.
    const std::vector<uint8_t> libreOffice = workbookStream("protected-structure-no-open-password-libreoffice.xls");
    ASSERT_EQ(xls::u16(libreOffice.data() + 20), 0x002F);
    const Sheet shop = read(libreOffice);
    ASSERT_FALSE(shop.refused);
    EXPECT_EQ(shop.name, "商品");
    ASSERT_EQ(shop.rows.size(), 41);
    EXPECT_EQ(shop.rows[0].first(), "流水号");
    EXPECT_EQ(shop.rows[40], (QStringList{"40", "农夫山泉饮用天然水40", "140ml", "瓶", "浙江杭州", "合格品", "15", "12.9",
                                          "6902943000040", "15", "", "李明", "YL0040", "饮料"}));

    const Sheet cryptoApi = read(workbookStream("protected-structure-poi-cryptoapi.xls"));
    const Sheet rc4 = read(workbookStream("protected-structure-poi-rc4.xls"));
    ASSERT_FALSE(cryptoApi.refused);
    ASSERT_FALSE(rc4.refused);
    ASSERT_EQ(cryptoApi.rows.size(), 201);
    EXPECT_EQ(cryptoApi.rows[200], (QStringList{"9200", "可口可乐200", "300ml", "瓶", "浙江杭州", "合格品", "51", "41",
                                                "6902943000200", "51", "", "李明", "YL0200", "饮料"}));
    EXPECT_EQ(cryptoApi.rows[196].value(14), "备注196");
    EXPECT_EQ(rc4.rows, cryptoApi.rows);

    // Dates, times, booleans and formulas, as Gnumeric writes the same sheet unprotected.
    const Sheet gnumeric = read(workbookStream("gnumeric.xls"));
    ASSERT_EQ(gnumeric.rows.size(), 6);
    const Sheet formulas = read(workbookStream("protected-structure-libreoffice.xls"));
    ASSERT_FALSE(formulas.refused);
    EXPECT_EQ(formulas.rows, gnumeric.rows);

    // XOR obfuscation, Excel 97 and Excel 95: Gnumeric's workbooks obfuscated.
    EXPECT_EQ(read(workbookStream("xor-obfuscated-gnumeric.xls")).rows, gnumeric.rows);
    const Sheet excel95 = read(workbookStream("gnumeric-excel95.xls"));
    const Sheet excel95Xor = read(workbookStream("xor-obfuscated-gnumeric-excel95.xls"));
    ASSERT_FALSE(excel95Xor.refused);
    EXPECT_EQ(excel95Xor.name, "商品");
    EXPECT_EQ(excel95Xor.rows, excel95.rows);
}

TEST(ProtectedWorkbook, APasswordToOpenItIsRefused)
{
    const Sheet sheet = read(workbookStream("open-password-poi.xls"));
    EXPECT_EQ(sheet.refused, SheetRefusal::Protected);
    EXPECT_TRUE(sheet.rows.isEmpty());
}

// A FILEPASS record changed: another password, an encryption not known, or
// sizes that contradict the record.
TEST(ProtectedWorkbook, AChangedFilePassRecordIsRefused)
{
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    const auto put32 = [](std::vector<uint8_t>& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // CryptoAPI: type, version, flags, the header's size, the header (flags,
    // size extra, algorithm, hash algorithm, key bits, ...), the verifier
    // (salt size, salt, verifier, hash size, hash).
    constexpr size_t kHeaderSize = kFilePassData + 10, kHeader = kFilePassData + 14;
    const std::vector<uint8_t> cryptoApi = workbookStream("protected-structure-poi-cryptoapi.xls");
    ASSERT_GT(cryptoApi.size(), kHeader + 40);
    const size_t verifier = kHeader + xls::u32(cryptoApi.data() + kHeaderSize);
    struct Case {
        const char* what;
        const char* file;
        Edit edit;
        SheetRefusal refused;
    };
    const Case cases[] = {
        {"RC4 verifier", "protected-structure-no-open-password-libreoffice.xls",
         [](auto& s) { s[kFilePassData + 6 + 16] ^= 1; }, SheetRefusal::Protected},
        {"RC4 verifier's hash", "protected-structure-no-open-password-libreoffice.xls",
         [](auto& s) { s[kFilePassData + 6 + 47] ^= 0x80; }, SheetRefusal::Protected},
        {"CryptoAPI salt", "protected-structure-poi-cryptoapi.xls", [&](auto& s) { s[verifier + 4] ^= 1; },
         SheetRefusal::Protected},
        {"CryptoAPI key of 56 bits", "protected-structure-poi-cryptoapi.xls", [&](auto& s) { put32(s, kHeader + 16, 56); },
         SheetRefusal::Protected},
        {"CryptoAPI with AES", "protected-structure-poi-cryptoapi.xls", [&](auto& s) { put32(s, kHeader + 8, 0x660E); },
         SheetRefusal::Protected},
        {"a later version", "protected-structure-poi-cryptoapi.xls", [](auto& s) { s[kFilePassData + 2] = 5; },
         SheetRefusal::Protected},
        {"no such encryption type", "protected-structure-poi-cryptoapi.xls", [](auto& s) { s[kFilePassData] = 2; },
         SheetRefusal::Damaged},
        {"a header beyond the record", "protected-structure-poi-cryptoapi.xls",
         [&](auto& s) { put32(s, kHeaderSize, 0xFFFFFFF0u); }, SheetRefusal::Damaged},
        {"a header too short for its fields", "protected-structure-poi-cryptoapi.xls",
         [&](auto& s) { put32(s, kHeaderSize, 8); }, SheetRefusal::Damaged},
        {"a salt of 20 bytes", "protected-structure-poi-cryptoapi.xls", [&](auto& s) { put32(s, verifier, 20); },
         SheetRefusal::Damaged},
        {"a key of 44 bits", "protected-structure-poi-cryptoapi.xls", [&](auto& s) { put32(s, kHeader + 16, 44); },
         SheetRefusal::Damaged},
        {"XOR key", "xor-obfuscated-gnumeric.xls", [](auto& s) { s[kFilePassData + 2] ^= 1; }, SheetRefusal::Protected},
        {"Excel 95 XOR verifier", "xor-obfuscated-gnumeric-excel95.xls", [](auto& s) { s[kFilePassData95 + 3] ^= 1; },
         SheetRefusal::Protected},
        {"Excel 95 FILEPASS cut short", "xor-obfuscated-gnumeric-excel95.xls", [](auto& s) { s[kFilePassData95 - 2] = 2; },
         SheetRefusal::Damaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> s = workbookStream(c.file);
        ASSERT_GT(s.size(), kHeader + 64) << c.file;
        c.edit(s);
        const Sheet sheet = read(s);
        EXPECT_EQ(sheet.refused, c.refused) << c.what;
        EXPECT_TRUE(sheet.rows.isEmpty()) << c.what;
    }
}

} // namespace
