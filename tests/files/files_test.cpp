// Settings file and text encodings.
#include "platform/files/settings_file.h"
#include "platform/files/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pf::files;

namespace {
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}
} // namespace

TEST(SettingsFile, ReadsKeysRegardlessOfCaseAndDefaultsOnAnyMiss)
{
    QTemporaryDir dir;
    const QString ini = writeFile(dir, "report.ini",
                                  "; comment\r\n"
                                  "[other]\r\nd102=wrong.psr\r\n"
                                  "  [ REPORT ]  \r\n"
                                  "D102 =  d102.psr  \r\n"
                                  "d103=\r\n"
                                  "d104=a=b.psr\r\n"
                                  "; d105=commented.psr\r\n"
                                  "d107=sub\\one.psr\r\n"
                                  "d102=second.psr\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"report", "d102", "d102.psr"}, // first occurrence wins, blanks dropped
        {"Report", "d102", "d102.psr"},   {"report", "d103", ""},
        {"report", "d104", "a=b.psr"},    {"report", "d105", "none"},
        {"report", "d106", "none"},       {"missing", "d102", "none"},
        {"report", "d107", "sub\\one.psr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profileString(ini, c.section, c.key, "none"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(profileString(dir.path() + "/absent.ini", "report", "d102", "none"), "none");
    EXPECT_EQ(profileString(dir.path(), "report", "d102", "none"), "none"); // a folder
}

TEST(SettingsFile, BackslashPathsNameTheSameFile)
{
    EXPECT_EQ(localPath("psr\\report.ini"), "psr/report.ini");
    EXPECT_EQ(localPath("labels\\big\\d102.psr"), "labels/big/d102.psr");
}

TEST(TextFile, DecodesEachTextInTheEncodingItWasWrittenIn)
{
    enum class As { Utf8, Utf8Bom, Gb18030, Utf16Bom };
    const auto bytesOf = [](const QString& text, As as) {
        switch (as) {
        case As::Utf8: return text.toUtf8();
        case As::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        case As::Gb18030: return encodeGb18030(text);
        case As::Utf16Bom: {
            QByteArray utf16("\xFF\xFE");
            utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            return utf16;
        }
        }
        return QByteArray();
    };
    struct Case {
        const char* text;
        As as;
    };
    const Case cases[] = {
        {"目录", As::Gb18030},         // valid UTF-8 too: "Ŀ¼"
        {"目录.psr", As::Gb18030},     {"目录.psr", As::Utf8},
        {"大标", As::Gb18030},         {"大标", As::Utf8},
        {"plain ascii", As::Utf8},     {"", As::Utf8},
        {"品名\t零售价\r\n可乐\t3.50", As::Utf8Bom},
        {"品名\t零售价\r\n可乐\t3.50", As::Gb18030},
        {"¥3.50 × 2，30°", As::Utf8}, // price signs in UTF-8 stay UTF-8
        {"𠮷野家 €", As::Gb18030},      // four-byte sequences
        {"𠮷野家", As::Utf8},
        {"品名", As::Utf16Bom},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(decodeText(bytesOf(text, c.as)), text) << c.text << " as " << int(c.as);
    }
}

TEST(TextFile, EveryCommonCharacterReadsBackInEitherEncoding)
{
    // The 3755 characters of GB2312 level 1, each as a layout file name.
    QStringList wrong;
    for (int lead = 0xB0; lead <= 0xD7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                break;
            const QByteArray gb = QByteArray(1, char(lead)) + char(trail) + ".psr";
            const QString name = decodeText(gb);
            if (name.size() != 5 || name.at(0).unicode() < 0x4E00 || encodeGb18030(name) != gb)
                wrong << name;
            else if (decodeText(name.toUtf8()) != name)
                wrong << name + QStringLiteral(" (UTF-8)");
        }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u' ').toStdString();
}

TEST(SettingsFile, ReadsAGb18030FileWhoseBytesAreAlsoUtf8)
{
    QTemporaryDir dir;
    const QString ini = writeFile(dir, "report.ini", encodeGb18030(QStringLiteral("[report]\r\ndmain01=目录.psr\r\n")));
    EXPECT_EQ(profileString(ini, "report", "dmain01", ""), QStringLiteral("目录.psr"));
}

TEST(TextFile, WritesGb18030WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.txt";
    {
        TextWriter writer;
        ASSERT_TRUE(writer.open(path));
        ASSERT_TRUE(writer.writeLine(QStringLiteral("品名\t")));
        ASSERT_TRUE(writer.writeLine(QStringLiteral("可乐\t")));
        ASSERT_TRUE(writer.close());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, encodeGb18030(QStringLiteral("品名\t")) + "\r\n" + encodeGb18030(QStringLiteral("可乐\t")) + "\r\n");
    EXPECT_EQ(*readText(path), QStringLiteral("品名\t\r\n可乐\t\r\n"));

    TextWriter bad;
    EXPECT_FALSE(bad.open(dir.path() + "/no/such/folder/out.txt"));
    EXPECT_FALSE(bad.errorString().isEmpty());
}
