// The highest price a label takes, 99999.99 with its currency sign, prints
// whole inside its box: the printed ink is as wide and as tall as the same
// text drawn without any box, and stays clear of the box's edges.
#include "sheet_fixture.h"

#include "app/globals.h"
#include "platform/report/render/fonts.h"

#include <QImage>
#include <QPainter>

namespace test {
namespace {

using SheetPrices = SheetTest;

// The ink of `text` drawn in the font of a layout object, with room all round.
QRect unclippedInk(const QString& text, const QFont& font)
{
    QImage image(int(font.pixelSize()) * 12, int(font.pixelSize()) * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(font.pixelSize(), font.pixelSize() * 2), text);
    painter.end();
    return SheetTest::inkIn(image, image.rect());
}

TEST_P(SheetPrices, TheHighestPriceShowsEveryDigitInsideItsBox)
{
    const qint64 id = 7;
    ASSERT_EQ(sqlca->executeImmediate("UPDATE ba001 SET s6 = 99999.99 WHERE id = ?", {id}), 0);
    ASSERT_EQ(sqlca->commit(), 0);
    openSheet(id);
    const QString price = QStringLiteral("¥99999.99");
    ASSERT_EQ(view->describe("evaluate('lookupdisplay(s6)', 1)").toStdString(), price.toStdString());

    const QString pdf = print("price");
    const int dpi = 300;
    const QImage page = firstPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const QRect box = toDevice(objectBox("s6", 1), dpi).toAlignedRect();
    const QRect ink = inkIn(page, box);
    ASSERT_FALSE(ink.isEmpty()) << "nothing printed in the price box";
    EXPECT_TRUE(toDevice(labelCell(1), dpi).contains(QRectF(box))) << "the price box leaves its label";

    const QFont font = pf::report::layoutFont(view->describe("s6.font.face"),
                                              view->describe("s6.font.height").toInt(),
                                              view->describe("s6.font.weight").toInt(), false, false, dpi);
    const QRect whole = unclippedInk(price, font);
    EXPECT_NEAR(ink.width(), whole.width(), std::max(3, whole.width() / 25)) << "digits cut off across";
    EXPECT_NEAR(ink.height(), whole.height(), std::max(3, whole.height() / 10)) << "digits cut off up or down";
    // Clear of every edge: nothing ran into the clip.
    EXPECT_GT(ink.left(), box.left() + 1);
    EXPECT_LT(ink.right(), box.right());
    EXPECT_GT(ink.top(), box.top());
    EXPECT_LT(ink.bottom(), box.bottom());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetPrices, ::testing::ValuesIn(sheetCases()),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace test
