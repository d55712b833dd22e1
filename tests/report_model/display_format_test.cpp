// Number masks as the grid and the export show them: rounding, grouping,
// optional decimals, a bare zero without its leading digit, a literal prefix,
// a second section for negative values (empty: the number as it is); whole
// numbers without a format exactly as they are.
#include "platform/report/data/display_format.h"

#include <gtest/gtest.h>

using namespace pf::report;

namespace {

TEST(DisplayFormat, NumberMasks)
{
    const struct {
        const char* mask;
        double value;
        const char* shown;
    } cases[] = {
        {"", -1234.5, "-1234.5"},
        {"[General]", 1e20, "100000000000000000000"},
        {"0", 2.675, "3"},
        {"0.00", 2.675, "2.67"}, // 2.675 is a little below itself in binary
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.004, "-0.00"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#.##", 0.5, ".5"},
        {"#.##", -0.004, "-0"},
        {"#.00", 0, ".00"},
        {"0.0#", 12, "12.0"},
        {"0.0#", 0.125, "0.13"},
        {"$#,##0", -1234.5, "-$1,235"},
        {"0.00;(0.00)", -0.5, "(0.50)"},
        {"0.00;(0.00)", 3.5, "3.50"},
        {"0.00;", -0.5, "-0.5"},
        {" 0.000 ", 1234567.891, "1234567.891"},
        {"abc", 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        const QString mask = QString::fromUtf8(c.mask);
        EXPECT_EQ(DisplayFormat(mask).text(Cell::ofNumber(c.value)), QString::fromUtf8(c.shown))
            << c.mask << " " << c.value;
        EXPECT_EQ(formatCell(Cell::ofNumber(c.value), mask), QString::fromUtf8(c.shown)) << c.mask << " " << c.value;
    }
    Cell id;
    id.kind = Cell::Kind::Integer;
    id.integer = 9007199254740993LL; // beyond a double's exact whole numbers
    EXPECT_EQ(DisplayFormat().text(id), "9007199254740993");
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00")).text(Cell::ofText(QStringLiteral("不是数"))), "不是数");
    EXPECT_EQ(DisplayFormat(QStringLiteral("0.00")).text(Cell()), QString());
}

} // namespace
