// The workbook reader runs apart from the program: whatever it does (crash,
// hang, say nonsense, stop halfway), the program reads a damaged file and
// goes on.
#include "platform/office/workbook.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString fixture(const char* name) { return QStringLiteral(TIVOMA_FIXTURES_DIR "/import/") + name; }

// Puts a reader of the test's own in place of the real one for a while.
class ReaderInPlace {
public:
    ReaderInPlace(const QString& program, int timeLimitMs) : m_saved(pf::office::workbookReader())
    {
        pf::office::workbookReader() = {program, timeLimitMs};
    }
    ~ReaderInPlace() { pf::office::workbookReader() = m_saved; }

private:
    pf::office::WorkbookReader m_saved;
};

QString script(const QTemporaryDir& dir, const char* name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(WorkbookReader, AReaderThatFailsInAnyWayMeansADamagedFile)
{
    QTemporaryDir dir;
    // The real reader, beside the program; the fakes below hand over to it.
    qputenv("READER", QFile::encodeName(QFileInfo(QStringLiteral(TIVOMA_BINARY)).dir().filePath("tivoma-xls-reader")));
    // The real reader's whole answer for a good workbook, to be cut or spoilt.
    QString why;
    QByteArray answer;
    {
        ReaderInPlace capture(script(dir, "tee", "\"$READER\" \"$1\" | tee \"$ANSWER\""), 10000);
        qputenv("ANSWER", dir.filePath("answer").toUtf8());
        ASSERT_TRUE(pf::office::openWorkbook(fixture("xlwt.xls"), &why)) << why.toStdString();
        QFile f(dir.filePath("answer"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        answer = f.readAll();
    }
    ASSERT_GT(answer.size(), 16);
    QFile cut(dir.filePath("cut"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(answer.left(answer.size() - 8));
    cut.close();

    struct Case {
        const char* what;
        QByteArray body;
    };
    const Case cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"never ends", "exec sleep 30"},
        {"says nonsense", "printf 'Segmentation fault'"},
        {"stops halfway", "cat \"" + dir.filePath("cut").toUtf8() + "\""},
        {"answers, then fails", "\"$READER\" \"$1\"; exit 1"},
        {"answers, then does not end", "\"$READER\" \"$1\"; exec sleep 30 >/dev/null"},
    };
    for (const Case& c : cases) {
        ReaderInPlace fake(script(dir, "reader", c.body), 500);
        QElapsedTimer took;
        took.start();
        why.clear();
        EXPECT_FALSE(pf::office::openWorkbook(fixture("xlwt.xls"), &why)) << c.what;
        EXPECT_EQ(why, QStringLiteral("工作簿已损坏，读不出来。")) << c.what;
        EXPECT_LT(took.elapsed(), 5000) << c.what;
    }

    ReaderInPlace missing(dir.filePath("no-such-reader"), 500);
    EXPECT_FALSE(pf::office::openWorkbook(fixture("xlwt.xls"), &why));
    EXPECT_TRUE(why.contains("no-such-reader")) << why.toStdString();
}

} // namespace
