// Each sheet prints the catalogue's products from the chosen id on, one label
// per product, side by side in id order, filling a row before the next.
#include "sheet_fixture.h"

namespace test {
namespace {

using SheetOrder = SheetTest;

TEST_P(SheetOrder, ProductsStandSideBySideInIdOrderFromTheChosenId)
{
    const qint64 fromId = 5;   // demo ids run on without gaps from here
    openSheet(fromId);
    const int across = GetParam().across;
    ASSERT_EQ(view->describe("datawindow.label.across").toInt(), across);
    ASSERT_EQ(view->describe("datawindow.print.orientation").toInt(), GetParam().landscape ? 1 : 2);
    const long labels = 2 * across;   // two rows of the sheet
    ASSERT_GE(view->rowCount(), labels);

    const std::vector<PdfWord> words = firstPageWords(print("order"));
    ASSERT_FALSE(words.empty());
    for (long row = 1; row <= labels; ++row) {
        const qint64 id = fromId + row - 1;
        const QString name = productValue(id, "s1").value_or(QVariant()).toString();
        ASSERT_FALSE(name.isEmpty());
        const QRectF cell = toDevice(labelCell(row), 72);
        const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == name; });
        ASSERT_TRUE(word != words.end()) << "product " << id << " (" << name.toStdString() << ") is not printed";
        EXPECT_TRUE(cell.contains(word->box.center()))
            << "product " << id << " is not in label " << row << " of the sheet";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetOrder, ::testing::ValuesIn(sheetCases()),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace test
