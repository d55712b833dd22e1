// The product id parameter: whole 64-bit ids, never wrapped.
#include "catalogue/product_id.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Passes doubles to productIdParm and checks the text and the readable flag it returns, first for
// numbers that have a whole part to show, then for null and for numbers without a usable one.
TEST(ProductIdParm, TruncatesTowardZeroAndKeepsTheFullNumber)
{
    // The values lie on both sides of the 16-bit limits and go up to 2^53; -0.5 must give "0", not
    // "-0".
    const struct { double id; const char* text; } cases[] = {
        {12, "12"}, {12.9, "12"}, {-12.9, "-12"}, {0.5, "0"}, {-0.5, "0"},
        {32767, "32767"}, {32768, "32768"}, {40000, "40000"}, {65537, "65537"}, {-32769, "-32769"},
        {4294967296.0, "4294967296"}, {9007199254740992.0, "9007199254740992"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const catalogue::ProductIdParm parm = catalogue::productIdParm(c.id);
        EXPECT_TRUE(parm.readable);
        EXPECT_EQ(parm.text, QString::fromLatin1(c.text));
    }
}

TEST(ProductIdParm, NullStaysNullAndUnusableNumbersAreUnreadable)
{
    const catalogue::ProductIdParm null = catalogue::productIdParm(std::nullopt);
    EXPECT_TRUE(null.readable);
    EXPECT_FALSE(null.text);
    // 1e19 exceeds the largest signed 64-bit number, about 9.22e18.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(catalogue::productIdParm(bad).readable);
    }
}

} // namespace
