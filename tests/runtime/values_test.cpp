// Nullable values, the 16-bit store rule, units and colour numbers.
#include "platform/core/colour.h"
#include "platform/core/units.h"
#include "platform/core/values.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace pf;

// The fraction goes first, then the value wraps by multiples of 65536: 40000 - 65536 = -25536,
// 70001 - 65536 = 4465 and 100000 - 131072 = -31072. Nothing is clamped, so 32768 becomes -32768.
TEST(Store16, TruncatesTowardZeroAndWrapsTheLow16Bits)
{
    struct Case {
        double in;
        qint16 out;
    };
    const Case cases[] = {
        {0, 0},         {20.5, 20},        {-20.5, -20},     {32767, 32767},  {32768, -32768},
        {40000, -25536}, {65535, -1},      {65536, 0},       {70001, 4465},   {-32769, 32767},
        {100000, -31072}, {2960.9, 2960},  {-0.9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store16(c.in), c.out) << c.in;
    EXPECT_EQ(store16(qint64(40000)), -25536);
    EXPECT_EQ(store16(qint64(4294967296LL + 5)), 5); // beyond 32 bits: the low bits still
}

// Spaces around the number are accepted, spaces inside it and full-width digits are not. Whole
// numbers beyond 64 bits stop at the nearest limit instead of giving null. 9007199254740993 is
// 2^53 + 1, which a detour through a double would turn into ...992.
TEST(TextToInteger, WholeNumbersOnlyAndNullThrough)
{
    EXPECT_EQ(textToInteger(std::nullopt), std::nullopt);
    struct Case {
        const char* in;
        OptInt out;
    };
    const Case cases[] = {
        {"40000", 40000},     {" 7 ", 7},           {"-12", -12},          {"+3", 3},
        {"", std::nullopt},   {" ", std::nullopt},  {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"1.5", std::nullopt}, {"-", std::nullopt}, {"1 2", std::nullopt}, {"１２", std::nullopt},
        {"9007199254740993", 9007199254740993LL}, // beyond a double's exact whole numbers
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textToInteger(QString::fromUtf8(c.in)), c.out) << c.in;
}

// Unlike the text conversion, a value out of range gives null here: 9.3e18 lies above the 64-bit
// maximum of about 9.22e18. NaN gives null as well, and -2.9 is cut toward zero to -2.
TEST(TruncateToInteger, WholeSixtyFourBitIdsOrNull)
{
    struct Case { OptNumber in; OptInt out; };
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {40000.0, 40000}, {5000000000.7, 5000000000LL}, {-2.9, -2},
        {9.3e18, std::nullopt}, {-9.3e18, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(truncateToInteger(c.in), c.out) << (c.in ? *c.in : -1.0);
}

// 1234567 must not come out in exponent form, as six significant digits would give. 0.1 + 0.2 is
// slightly more than 0.3 as a double, and the text has to hide that.
TEST(NumberToText, WholeNumbersExactlyOthersWithoutTrailingZeros)
{
    EXPECT_EQ(numberToText(std::nullopt), std::nullopt);
    EXPECT_EQ(numberToText(1234567.0), "1234567");
    EXPECT_EQ(numberToText(100000.0), "100000");
    EXPECT_EQ(numberToText(-40000.0), "-40000");
    EXPECT_EQ(numberToText(3.5), "3.5");
    EXPECT_EQ(numberToText(59.90), "59.9");
    EXPECT_EQ(numberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(integerToText(qint64(65535)), "65535");
    // The type held decides the path: a qint64 is written as an integer, a double of 2.0 loses its
    // fraction, and an invalid QVariant is null.
    EXPECT_EQ(variantToText(QVariant(qint64(70001))), "70001");
    EXPECT_EQ(variantToText(QVariant(2.0)), "2");
    EXPECT_EQ(variantToText(QVariant()), std::nullopt);
    EXPECT_EQ(variantToNumber(QVariant(QStringLiteral(" 6.98 "))), 6.98);
    EXPECT_EQ(variantToNumber(QVariant()), std::nullopt);
}

// Across, 32 units make 7 pixels (3200 * 7 / 32 = 700); down, 4 units make one. -40 gives -8.75,
// which is cut toward zero to -8.
TEST(Units, ScreenAndPaperConversions)
{
    EXPECT_EQ(units::toPixelsX(3200), 700);
    EXPECT_EQ(units::toPixelsY(2000), 500);
    EXPECT_EQ(units::fromPixelsX(700), 3200);
    EXPECT_EQ(units::fromPixelsY(500), 2000);
    EXPECT_EQ(units::toPixelsX(-40), -8);
    // The tolerance pins the factor at 438.857 units per inch: the unrounded 96 * 32 / 7 would
    // miss 1000 by about 0.0003.
    EXPECT_NEAR(units::toInchesX(438857), 1000.0, 1e-6);
    EXPECT_DOUBLE_EQ(units::toInchesY(384), 1.0);
}

// Red sits in the lowest byte and blue in the third: 255 + 255 * 256 = 65535 for yellow, 255 *
// 65536 = 16711680 for blue. 15780518 is 0xF0CAA6, so its bytes read backwards as A6, CA, F0.
TEST(Colour, NumbersAndSystemColours)
{
    EXPECT_EQ(rgb(255, 0, 0), 255);
    EXPECT_EQ(rgb(255, 255, 0), 65535);
    EXPECT_EQ(rgb(0, 0, 255), 16711680);
    EXPECT_EQ(rgb(255, 255, 255), 16777215);
    EXPECT_EQ(colourFromNumber(16711680), QColor(0, 0, 255));
    EXPECT_EQ(colourFromNumber(15780518), QColor(0xA6, 0xCA, 0xF0));
    // White is the largest number three bytes can hold; the system colours below all lie above it.
    EXPECT_FALSE(isSystemColour(16777215));
    for (qint64 system : {33554432LL, 67108864LL, 134217750LL, 134217857LL}) {
        EXPECT_TRUE(isSystemColour(system));
        EXPECT_TRUE(colourFromNumber(system).isValid()) << system;
    }
}
