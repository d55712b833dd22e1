// A long product name (thirty characters) stays whole inside its box: no
// glyph runs into the box's edges, where the clip would cut it.
#include "sheet_fixture.h"

#include "app/globals.h"

#include <QImage>

namespace test {
namespace {

using SheetNames = SheetTest;

TEST_P(SheetNames, DISABLED_ALongNameIsNeverCutAtTheEdgeOfItsBox)
{
    const qint64 id = 9;
    const QString name = QStringLiteral("特级初榨橄榄油礼盒装西班牙原装进口家庭实惠大包装组合");
    ASSERT_EQ(name.size(), 26);
    const QString longName = name + QStringLiteral("四瓶装");
    ASSERT_EQ(sqlca->executeImmediate("UPDATE ba001 SET s1 = ? WHERE id = ?", {longName, id}), 0);
    ASSERT_EQ(sqlca->commit(), 0);
    openSheet(id);

    const int dpi = 300;
    const QImage page = firstPage(print("name"), dpi);
    ASSERT_FALSE(page.isNull());
    const QRect box = toDevice(objectBox("s1", 1), dpi).toAlignedRect();
    const QRect ink = inkIn(page, box);
    ASSERT_FALSE(ink.isEmpty()) << "the name is not printed";
    EXPECT_LT(ink.right(), box.right() - 1) << "a character is cut at the right edge";
    EXPECT_GT(ink.top(), box.top() + 1);
    EXPECT_LT(ink.bottom(), box.bottom() - 1) << "a line is cut at the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetNames, ::testing::ValuesIn(sheetCases()),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace test
