// Faces that Linux lacks are drawn with an installed substitute; the layout
// keeps the face as given; the two barcode faces are recognised.
#include "platform/report/render/barcode.h"
#include "platform/report/render/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

using namespace pf::report;

TEST(Fonts, EveryLayoutFaceHasAnInstalledSubstitute)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"宋体", "黑体", "楷体_GB2312", "Arial"}) {
        const QStringList families = substituteFamilies(QString::fromUtf8(face));
        ASSERT_EQ(families.size(), 2) << face;
        for (const QString& family : families)
            EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << face << " -> " << family.toStdString();
        // The font drawn is the substitute itself, not a fallback of the system's choosing.
        const QFont font = layoutFont(QString::fromUtf8(face), -12, 700, false, false, 96);
        EXPECT_EQ(QFontInfo(font).family().toLower(), families.first().toLower()) << face;
        // Chinese text comes from the Chinese face of the pair.
        EXPECT_TRUE(QRawFont::fromFont(QFont(families.last())).supportsCharacter(QChar(0x4EF7))) << face;
    }
}

// One character drawn large in black on white, cropped to its ink.
QImage glyphPicture(const QFont& font, QChar c)
{
    QImage image(200, 200, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 200, 200), Qt::AlignCenter, QString(c));
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return image.copy(ink);
}

// Share of pixels that differ when two pictures are laid over each other.
double difference(const QImage& a, const QImage& b)
{
    const int w = std::max(a.width(), b.width()), h = std::max(a.height(), b.height());
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inkA = x < a.width() && y < a.height() && qGray(a.pixel(x, y)) < 128;
            const bool inkB = x < b.width() && y < b.height() && qGray(b.pixel(x, y)) < 128;
            differ += inkA != inkB;
        }
    return double(differ) / (w * h);
}

TEST(Fonts, ChineseFacesDrawLatinUnambiguously)
{
    for (const char* face : {"宋体", "新宋体", "黑体", "楷体_GB2312", "楷体"}) {
        const QFont font = layoutFont(QString::fromUtf8(face), -72, 400, false, false, 96);
        // The chosen Latin face draws them: no fallback of the system's choosing.
        const QRawFont raw = QRawFont::fromFont(QFont(font.families().first()));
        for (QChar c : QStringLiteral("ml1x0O"))
            EXPECT_TRUE(raw.supportsCharacter(c)) << face << " lacks " << QString(c).toStdString();
        const QImage ell = glyphPicture(font, u'l'), one = glyphPicture(font, u'1');
        EXPECT_GT(difference(ell, one), 0.25)
            << face << " (" << substituteFamily(QString::fromUtf8(face)).toStdString()
            << ") draws l like 1";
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
