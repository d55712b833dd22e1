// "导出" of the main window exports the catalogue grid as it shows it.
#include "catalogue_fixture.h"

#include "platform/files/text_file.h"

namespace test {
namespace {

using ExportButton = CatalogueTest;

TEST_F(ExportButton, WritesTheGridsRowsToTheChosenFile)
{
    const QString path = shopPath(QStringLiteral("目录.txt"));
    dialogs().answerFile(1, path);
    click(w().cb_12);
    pump();
    const std::optional<QString> text = pf::files::readText(path);
    ASSERT_TRUE(text);
    const QStringList lines = text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), grid().rowCount() + 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("流水号\t")));
    EXPECT_TRUE(lines[1].startsWith(QString::number(*idAt(1)) + QLatin1Char('\t')));
}

} // namespace
} // namespace test
