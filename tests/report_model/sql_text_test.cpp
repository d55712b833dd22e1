/*
 * Checks that bindMarkers replaces :name markers with ? and lists their names in order, and that
 * quoteIdentifier doubles a quote inside a name.
 */
#include "platform/report/data/sql_text.h"

#include <gtest/gtest.h>

using namespace pf::report;

namespace {

TEST(SqlText, MarkersOutsideQuotesBecomePlaceholders)
{
    // A marker used twice is listed twice, one name for each ?. A double colon is no marker, and
    // an unclosed quote runs to the end of the text, so its :x stays.
    const struct {
        const char* sql;
        const char* expected;
        const char* names;
    } cases[] = {
        {"SELECT * FROM ba001 WHERE id = :a_id", "SELECT * FROM ba001 WHERE id = ?", "a_id"},
        {"SELECT ':x', \":y\" FROM t WHERE a = :p AND b = :p", "SELECT ':x', \":y\" FROM t WHERE a = ? AND b = ?", "p,p"},
        {"SELECT a::text, [c:d] FROM t -- :note\nWHERE x = :v", "SELECT a::text, [c:d] FROM t -- :note\nWHERE x = ?", "v"},
        {"SELECT 'unclosed :x", "SELECT 'unclosed :x", ""},
    };
    for (const auto& c : cases) {
        QStringList names;
        EXPECT_EQ(bindMarkers(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.names)) << c.sql;
    }
    EXPECT_EQ(quoteIdentifier("ba\"001"), "\"ba\"\"001\"");
}

} // namespace
