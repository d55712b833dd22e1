// What the style commands do to the printed label: a turned text prints upside
// down, and a column given a barcode face prints a barcode that scans.
#include "style_fixture.h"

#include "platform/runtime/application.h"
#include "support/pdf_reader.h"

#include <QImage>

namespace test {
namespace {

class StylePrintTest : public StyleTest {
protected:
    void TearDown() override
    {
        pf::setPrintToPdf(QString());
        StyleTest::TearDown();
    }

    // Print the window's label and render the page at `dpi`.
    QImage printPage(LabelWindow* w, const QString& name, int dpi = 100)
    {
        const QString pdf = shopPath(name + ".pdf");
        pf::setPrintToPdf(pdf);
        buttonNamed(w, "cb_1")->click();
        pump();
        return pdfFirstPage(pdf, dpi, shopPath(name)).convertToFormat(QImage::Format_Grayscale8);
    }

    QString scan(const QString& png) { return scanBarcodes(png, true); }
};

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

TEST_F(StylePrintTest, ATurnedTextPrintsUpsideDown)
{
    LabelWindow* w = open("w_106");
    const QImage upright = printPage(w, "upright");
    w->sle_1->setText("t_title");
    buttonNamed(w, "cb_17")->click();   // "反转180度"
    const QImage turned = printPage(w, "turned");
    ASSERT_FALSE(upright.isNull());
    ASSERT_EQ(upright.size(), turned.size());

    // Where the two prints differ: the title's box, nothing else.
    QRect changed;
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            if (dark(upright, x, y) != dark(turned, x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "the turn changed nothing in print";
    EXPECT_LT(changed.width() * changed.height(), upright.width() * upright.height() / 10);

    // Turned about its box, the upright title is the printed one.
    const QImage a = upright.copy(changed).mirrored(true, true);
    const QImage b = turned.copy(changed);
    int mismatched = 0, ink = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            ink += dark(b, x, y);
            mismatched += dark(a, x, y) != dark(b, x, y);
        }
    EXPECT_GT(ink, 0);
    EXPECT_LT(mismatched, ink / 4) << "mismatched " << mismatched << " of " << ink;
}

TEST_F(StylePrintTest, TheBarcodeFacePrintsABarcodeOfTheProductsDigits)
{
    LabelWindow* w = open("w_102");
    const QString digits = w->dw_1->getItemString(1, "s8").value_or(QString());
    ASSERT_EQ(digits.size(), 13);
    w->sle_1->setText("s8");
    w->ddlb_fontnamelise->selectItem(QStringLiteral("Arial"));
    buttonNamed(w, "cb_3")->click();    // "设置字体"
    printPage(w, "digits", 150);
    EXPECT_EQ(scan(shopPath("digits.png")), QString());

    w->ddlb_fontnamelise->selectItem(QStringLiteral("EAN-13 Half Height"));
    buttonNamed(w, "cb_3")->click();
    printPage(w, "barcode", 150);
    EXPECT_EQ(scan(shopPath("barcode.png")), digits);
}

} // namespace
} // namespace test
