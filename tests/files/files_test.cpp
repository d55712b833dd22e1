// Settings file and text encodings.
#include "platform/files/regular_file.h"
#include "platform/files/settings_file.h"
#include "platform/files/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QDir>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pf::files;

namespace {
// The file is flushed and closed when the local QFile goes out of scope, so the returned path can
// be read at once. A name with a folder in it, such as psr/d102.psr, needs that folder to exist
// already, because opening a file does not create it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}
} // namespace

// The same key stands under two sections and twice under the one asked for, so a lookup that
// ignored the section would give wrong.psr and one that let a later line win would give
// second.psr.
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
    // The default "none" differs from every stored value, which keeps an empty value apart from a
    // miss: d103 is present and gives "", while d105 is commented out and d106 is absent, so both
    // give "none". The value of d104 holds a second equals sign, so the line has to be split at
    // the first one.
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
    // A file that cannot be read counts as a miss, not as an error: the caller gets its default.
    EXPECT_EQ(profileString(dir.path() + "/absent.ini", "report", "d102", "none"), "none");
    EXPECT_EQ(profileString(dir.path(), "report", "d102", "none"), "none"); // a folder
}

TEST(SettingsFile, BackslashPathsNameTheSameFile)
{
    // On a POSIX system a backslash is an ordinary character in a file name, so a path kept in the
    // Windows form would name a different file unless it is converted.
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
            // The size counts 16-bit units, hence the factor of 2 for bytes. The units are copied
            // in the machine's own byte order, which agrees with the FF FE mark on a little-endian
            // machine.
            utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            return utf16;
        }
        }
        // All four values return inside the switch; this covers the path after it that the
        // compiler still sees.
        return QByteArray();
    };
    struct Case {
        const char* text;
        As as;
    };
    // Being valid UTF-8 is not enough to decide: 目录 in GB18030 is C4 BF C2 BC, which is also two
    // correct UTF-8 characters, and there the Chinese reading has to win. The price line pulls the
    // other way, as its UTF-8 signs must not be taken for GB18030.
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

// The shop's code page is GB18030 as Windows' code page 936 writes it: a
// lone 0x80 is the euro sign, while a 0x80 after a lead byte is that
// character's second byte, also where the text comes in pieces cut between
// them. The euro sign is written as GB18030's A2 E3, which reads back as one.
TEST(TextFile, TheShopsCodePageReadsALone0x80AsTheEuroSign)
{
    // The literal is split before "12" because a hex escape takes in all hex digits that follow
    // it, so \x80 would swallow them. The length of 13 counts the bytes after joining.
    const QByteArray bytes("\xC5\xB7\xD4\xAA\x80\xBC\xDB\t\x81\x80\x80" "12", 13); // 欧元€价 TAB 亐€12
    const QString expected = QStringLiteral("欧元€价\t亐€12");
    EXPECT_EQ(decodeText(bytes), expected);
    EXPECT_EQ(textStart(bytes, true).encoding, TextEncoding::Gb18030);
    // Both pieces hold at least one byte. A cut at 9 parts 81 from its second byte 80, so the
    // decoder has to keep the 81 until the next call; a cut at 10 leaves the last 80 at the start
    // of a piece, where it is the euro sign.
    for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
        // Each cut gets a new decoder, since a decoder carries unfinished bytes from one call to
        // the next.
        TextDecoder decoder(TextEncoding::Gb18030);
        QString text;
        decoder.decode(QByteArrayView(bytes).first(cut), text);
        decoder.decode(QByteArrayView(bytes).sliced(cut), text);
        decoder.finish(text);
        EXPECT_EQ(text, expected) << "cut after byte " << cut;
    }
    EXPECT_EQ(encodeGb18030(QStringLiteral("€")), QByteArray("\xA2\xE3"));
    // The bytes differ from the input, as the lone 80 becomes A2 E3, but the text is the same.
    EXPECT_EQ(decodeText(encodeGb18030(expected)), expected);
}

TEST(TextFile, EveryCommonCharacterReadsBackInEitherEncoding)
{
    // The 3755 characters of GB2312 level 1, each as a layout file name.
    QStringList wrong;
    for (int lead = 0xB0; lead <= 0xD7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            // The last row ends at F9: 40 lead bytes times 94 trail bytes is 3760, less the 5
            // places skipped here, which gives 3755.
            if (lead == 0xD7 && trail > 0xF9)
                break;
            const QByteArray gb = QByteArray(1, char(lead)) + char(trail) + ".psr";
            const QString name = decodeText(gb);
            // The name must be one character plus ".psr". Length alone would miss a wrong guess: a
            // pair such as C4 BF read as UTF-8 is also one character, but two-byte UTF-8 ends at
            // U+07FF, far below 4E00.
            if (name.size() != 5 || name.at(0).unicode() < 0x4E00 || encodeGb18030(name) != gb)
                wrong << name;
            else if (decodeText(name.toUtf8()) != name)
                wrong << name + QStringLiteral(" (UTF-8)");
        }
    // Misread names are collected and shown in one failure instead of one for each character.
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
        // writeLine adds the CR LF itself, so the text passed in carries no line end.
        ASSERT_TRUE(writer.writeLine(QStringLiteral("品名\t")));
        ASSERT_TRUE(writer.writeLine(QStringLiteral("可乐\t")));
        ASSERT_TRUE(writer.close());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, encodeGb18030(QStringLiteral("品名\t")) + "\r\n" + encodeGb18030(QStringLiteral("可乐\t")) + "\r\n");
    // Reading back leaves the line ends as they stand in the file.
    EXPECT_EQ(*readText(path), QStringLiteral("品名\t\r\n可乐\t\r\n"));

    TextWriter bad;
    // A missing folder is reported by open, before any line is written.
    EXPECT_FALSE(bad.open(dir.path() + "/no/such/folder/out.txt"));
    EXPECT_FALSE(bad.errorString().isEmpty());
}

TEST(TextFile, AnOldFileStaysAsItWasUntilTheNewOneIsClosed)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.txt";
    // Opens the file anew on each call. A file that has vanished gives empty bytes, which do not
    // equal "old", so the checks below also catch a deletion.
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
    // Hidden files are listed too, so that a temporary file left behind under a dot name would
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    TextWriter folder;
    EXPECT_FALSE(folder.open(dir.path()));
    EXPECT_FALSE(folder.errorString().isEmpty());
}

TEST(RegularFile, PipesAndFoldersAreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.path() + "/report.ini";
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0644), 0);
    QString why;
    EXPECT_FALSE(readRegularFile(pipe, &why)); // a blocking open would never return
    EXPECT_EQ(why, QStringLiteral("不是普通文件"));
    EXPECT_FALSE(readText(pipe));
    EXPECT_EQ(profileString(pipe, "report", "d102", "none"), "none");
    EXPECT_FALSE(readRegularFile(dir.path(), &why));
    // Writing is refused as well, so the pipe is not replaced by a regular file.
    EXPECT_FALSE(replaceFile(pipe, "x", &why));
    EXPECT_EQ(why, QStringLiteral("不是普通文件"));
    EXPECT_EQ(readRegularFile(writeFile(dir, "a.txt", "abc")), QByteArray("abc"));
}

TEST(RegularFile, ReplacesInPlaceWhenOnlyTheFileIsWritable)
{
    // A user who may write the file but not its folder: no temporary file can be
    // made beside it, so the contents are written where they stand.
    QTemporaryDir dir;
    // QTemporaryDir makes its folder accessible to the owner only; the other user in the child
    // process has to pass through it to reach the file.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0755), 0);
    const QString folder = dir.path() + "/psr";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = writeFile(dir, "psr/d102.psr", "old contents, longer than the new");
    const QByteArray native = path.toUtf8();
    // Giving the file to another group takes root rights, as does the change of user below. The
    // odd group number makes a lost group visible at the end.
    ASSERT_EQ(::chown(native.constData(), 0, 5678), 0);
    ASSERT_EQ(::chmod(native.constData(), 0666), 0);
    // Without write permission on the folder no new file can be created in it, while mode 0666
    // still lets anyone write the file itself.
    ASSERT_EQ(::chmod(folder.toUtf8().constData(), 0555), 0);
    // The rights are dropped in a child process because setuid cannot be undone, and the tests
    // that follow need them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group goes first, since after setuid the process may no longer change it. _exit skips
    // the exit handlers and buffers copied from the parent. The exit code tells the outcomes
    // apart: 0 replaced, 1 refused, 2 rights not dropped.
    if (child == 0) {
        // As an ordinary user (nobody), as a shop's staff would run the program.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        QString why;
        ::_exit(replaceFile(path, "new", &why) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.toUtf8().constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old contents were longer, so an exact match also shows that the file was cut to the new
    // length.
    EXPECT_EQ(readRegularFile(path), QByteArray("new"));
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 5678u);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(after.st_mode & 07777, 0666u);
}

TEST(RegularFile, AWriteThatFailsGivesTheSystemsReasonAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "d102.psr", "old");
    // A file size limit stands in for a full disk: the write fails part way.
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit
    // returns EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    // Only the soft limit is lowered, so the process may raise it again. The 100000 bytes below
    // exceed 4096, which makes the write fail.
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    QString why;
    const bool written = replaceFile(path, QByteArray(100000, 'x'), &why);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Limit and handler are both put back before the checks, so that neither affects test output
    // or later tests.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(EFBIG))) << why.toStdString();
    EXPECT_EQ(readRegularFile(path), QByteArray("old"));
    // The unfinished copy must not stay beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"d102.psr"});
}
