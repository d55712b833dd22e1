// Settings file and text encodings.
#include "platform/files/settings_file.h"
#include "platform/files/text_file.h"

#include <QDir>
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

TEST(TextFile, DecodesBomUtf8AndFallsBackToGb18030)
{
    const QString text = QStringLiteral("品名\t零售价\r\n可乐\t3.50");
    const QByteArray gb = encodeGb18030(text);
    ASSERT_NE(gb, text.toUtf8());
    EXPECT_EQ(decodeText(gb), text);
    EXPECT_EQ(decodeText(text.toUtf8()), text);
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" + text.toUtf8()), text);
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(decodeText(utf16), text);
    EXPECT_EQ(decodeText("plain ascii"), "plain ascii");
    // A character outside GB2312 survives the round trip.
    EXPECT_EQ(decodeText(encodeGb18030(QStringLiteral("𠮷野家"))), QStringLiteral("𠮷野家"));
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

TEST(TextFile, AnOldFileStaysAsItWasUntilTheNewOneIsClosed)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.txt";
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        TextWriter dropped;
        ASSERT_TRUE(dropped.open(path));
        ASSERT_TRUE(dropped.writeLine(QStringLiteral("new")));
        EXPECT_EQ(contents(), QByteArray("old"));
    } // not closed: nothing replaces the old file
    EXPECT_EQ(contents(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    TextWriter folder;
    EXPECT_FALSE(folder.open(dir.path()));
    EXPECT_FALSE(folder.errorString().isEmpty());
}
