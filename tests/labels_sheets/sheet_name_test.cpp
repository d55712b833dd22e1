// A product name stays whole inside its box: no glyph runs into the box's
// edges, where the clip would cut it. Names of everyday length fit on one
// line; names of thirty characters need the name box to wrap or shrink.
#include "sheet_fixture.h"

#include "app/globals.h"

#include <QImage>

namespace test {
namespace {

class SheetNames : public SheetTest {
protected:
    void expectNameWhole(const QString& name)
    {
        const qint64 id = 9;
        ASSERT_EQ(sqlca->executeImmediate("UPDATE ba001 SET s1 = ? WHERE id = ?", {name, id}), 0);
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
};

TEST_P(SheetNames, ANameOfTwelveCharactersFitsOnItsLine)
{
    expectNameWhole(QStringLiteral("特级初榨橄榄油礼盒装四瓶"));
}

TEST_P(SheetNames, ANameOfThirtyCharactersStaysWhole)
{
    expectNameWhole(QStringLiteral("特级初榨橄榄油礼盒装西班牙原装进口家庭实惠大包装组合装四瓶装"));
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetNames, ::testing::ValuesIn(sheetCases()),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace test
