// TAB text read row by row in pieces gives the rows of the whole text, also
// where a piece ends inside a character or a line.
#include "platform/files/tab_text.h"
#include "platform/files/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pf::files;

namespace {

// Rows of the text as one piece: lines on LF, a CR before it dropped, fields on TAB.
QList<QStringList> wholeRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        rows << line.split(u'\t');
    }
    return rows;
}

TEST(TabText, RowsReadInPiecesAreTheRowsOfTheWholeText)
{
    // A few megabytes: lines of two- and four-byte characters, of lengths that
    // vary, so that the ends of the pieces fall inside characters and lines.
    QString lines;
    for (int i = 0; i < 60000; ++i)
        lines += QStringLiteral("%1\t农夫山泉%2\t𠮷野家%3\t%4\t\r\n").arg(i).arg(QString(i % 7, u'水')).arg(i % 13).arg(i * 0.25);
    enum class As { Gb18030, Utf8, Utf8Bom };
    QTemporaryDir dir;
    for (const As as : {As::Gb18030, As::Utf8, As::Utf8Bom}) {
        for (int shift = 0; shift < 4; ++shift) { // moves every character across the pieces' ends
            const QString text = QStringLiteral("流水号%1\t品名\t\r\n").arg(QString(shift, u'x')) + lines;
            QByteArray bytes = as == As::Gb18030 ? encodeGb18030(text) : text.toUtf8();
            if (as == As::Utf8Bom) bytes.prepend("\xEF\xBB\xBF");
            const QString path = dir.filePath(QStringLiteral("%1-%2.txt").arg(int(as)).arg(shift));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();

            QString why;
            const auto rows = openTabText(path, &why);
            ASSERT_TRUE(rows) << why.toStdString();
            QList<QStringList> read;
            std::vector<QStringView> fields;
            while (rows->next(fields)) {
                QStringList row;
                for (QStringView f : fields) row << f.toString();
                read << row;
            }
            EXPECT_TRUE(rows->failure().isEmpty()) << rows->failure().toStdString();
            EXPECT_EQ(rows->place(), QStringLiteral("第 60001 行"));
            EXPECT_TRUE(read == wholeRows(text)) << "as " << int(as) << ", shift " << shift;
        }
    }
}

} // namespace
