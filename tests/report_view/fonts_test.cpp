// Faces that Linux lacks are drawn with an installed substitute; the layout
// keeps the face as given; the two barcode faces are recognised.
#include "platform/report/render/barcode.h"
#include "platform/report/render/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

using namespace pf::report;

TEST(Fonts, EveryLayoutFaceHasAnInstalledSubstitute)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"宋体", "黑体", "楷体_GB2312", "Arial"}) {
        const QString family = substituteFamily(QString::fromUtf8(face));
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << face << " -> " << family.toStdString();
        // The font drawn is the substitute itself, not a fallback of the system's choosing.
        const QFont font = layoutFont(QString::fromUtf8(face), -12, 700, false, false, 96);
        EXPECT_EQ(QFontInfo(font).family().toLower(), family.toLower()) << face;
    }
}

TEST(Fonts, HeightsWeightsAndStyles)
{
    EXPECT_EQ(layoutFont("Arial", -12, 400, false, false, 96).pixelSize(), 16);   // 12 pt at 96 dpi
    EXPECT_EQ(layoutFont("Arial", -12, 400, false, false, 1200).pixelSize(), 200);
    EXPECT_EQ(layoutFont("Arial", 96, 400, false, false, 96).pixelSize(), 24);    // 96 units = 1/4 inch
    const QFont bold = layoutFont("Arial", -9, 700, true, true, 96);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.italic());
    EXPECT_TRUE(bold.underline());
    EXPECT_LE(layoutFont("Arial", -32000, 400, false, false, 96).pixelSize(), 12 * 96);
}

TEST(Barcode, FacesAndDigits)
{
    EXPECT_TRUE(isBarcodeFace("EAN-13 Half Height"));
    EXPECT_TRUE(isBarcodeFace("Code EAN13"));
    EXPECT_FALSE(isBarcodeFace("Arial"));
    struct Case { const char* value; const char* digits; };
    for (const Case& c : {Case{"690123456789", "690123456789"}, Case{" 6901234567892 ", "6901234567892"},
                          Case{"6901234567891", ""}, Case{"12345", ""}, Case{"69012345678a", ""},
                          Case{"", ""}, Case{"69012345678901", ""}})
        EXPECT_EQ(ean13Digits(QString::fromUtf8(c.value)), QString::fromUtf8(c.digits)) << c.value;
}

} // namespace
