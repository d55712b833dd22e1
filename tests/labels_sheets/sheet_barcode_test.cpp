// The barcodes of a sheet are full-size EAN-13 symbols that scan as their
// product's code, each from its own label.
#include "sheet_fixture.h"

#include <QImage>

namespace test {
namespace {

using SheetBarcodes = SheetTest;

TEST_P(SheetBarcodes, EachLabelOfTheFirstRowScansAsItsProduct)
{
    openSheet(12);
    // Wide enough for a module of 0.8 x 0.33 mm with the quiet zones: 113 modules.
    const double widthMm = view->describe("s8.width").toInt() / (3072.0 / 7.0) * 25.4;
    EXPECT_GE(widthMm, 113 * 0.8 * 0.33);
    EXPECT_TRUE(labelCell(1).contains(objectBox("s8", 1))) << "the barcode leaves its label";

    const int dpi = 300;
    const QImage page = firstPage(print("barcodes"), dpi);
    ASSERT_FALSE(page.isNull());
    for (long row = 1; row <= GetParam().across; ++row) {
        const QString png = shopPath(QStringLiteral("label%1.png").arg(row));
        ASSERT_TRUE(page.copy(toDevice(labelCell(row), dpi).toAlignedRect()).save(png));
        const QString code = view->getItemString(row, "s8").value_or(QString());
        EXPECT_EQ(scan(png), QStringList{code}) << "label " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetBarcodes, ::testing::ValuesIn(sheetCases()),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace test
