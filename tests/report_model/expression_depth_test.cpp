// Expressions as long and as deep as a layout or a filter may hold them: what
// the parser accepts evaluates to its value, however long its operator chains;
// nesting beyond what the parser allows is refused, never a crash.
#include "data_fixture.h"
#include "platform/report/data/describe_data.h"
#include "platform/report/data/expression.h"

#include <optional>

using namespace pf::report;
using model_test::CatalogueData;

namespace {

// `count` copies of `term` joined by `op`.
QString chain(const QString& term, const QString& op, int count)
{
    // Starting with one term means the loop adds count - 1 operators: a count of 3 gives "1-1-1".
    QString text = term;
    text.reserve(count * (term.size() + op.size()));
    for (int i = 1; i < count; ++i) text += op + term;
    return text;
}

// Adds no separators of its own, so an opening word such as "not " must carry its trailing space.
QString nested(const QString& open, const QString& inner, const QString& close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

TEST_F(CatalogueData, LongChainsEvaluateAndDeepNestingIsRefused)
{
    product(1, "可乐", 3.5, "饮料");
    store.retrieve(QVariant("%"));
    struct Case {
        const char* what;
        QString text;
        std::optional<QString> value; // none: refused by the parser
    };
    // Subtraction groups from the left: 1 minus 31,999 ones is -31998. An even number of minus
    // signs or nots cancels out, so 150 of them give the inner value back. In the nested pos()
    // each level takes the inner result as its start position: 1 finds the character at 2, and a
    // search from 2 finds it there again.
    const Case cases[] = {
        {"32,000-term subtraction", chain("1", "-", 32000), "-31998"},
        {"32,000-term addition", chain("1", "+", 32000), "32000"},
        {"12,000 joined texts", chain("'a'", "+", 12000), QString(12000, u'a')},
        {"5,000 and-ed comparisons", chain("s6 = 3.5", " and ", 5000), "true"},
        {"7,000 or-ed terms", chain("false", " or ", 7000), "false"},
        {"150 parentheses", nested("(", "s6", ")", 150), "3.5"},
        {"150 unary minus", nested("-", "s6", "", 150), "3.5"},
        {"150 not", nested("not ", "true", "", 150), "true"},
        {"150 nested pos()", nested("pos(s1, '乐', ", "1", ")", 150), "2"},
        {"250 parentheses", nested("(", "1", ")", 250), std::nullopt},
        {"30,000 parentheses", nested("(", "1", ")", 30000), std::nullopt},
        {"60,000 unary minus", nested("-", "1", "", 60000), std::nullopt},
        {"16,000 not", nested("not ", "true", "", 16000), std::nullopt},
        {"6,000 nested pos()", nested("pos('a', ", "'a'", ")", 6000), std::nullopt},
        {"33,000 terms: longer than an expression may be", chain("1", "-", 33000), std::nullopt},
    };
    for (const Case& c : cases) {
        QString error;
        const auto parsed = Expression::parse(c.text, layout, &error);
        // Has to stop the test on a mismatch, because parsed is dereferenced below whenever a
        // value is expected.
        ASSERT_EQ(parsed != nullptr, c.value.has_value()) << c.what << ": " << error.toStdString();
        if (!c.value) {
            EXPECT_FALSE(error.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(parsed->evaluate(store, 1).toText(), *c.value) << c.what;
        // The expression goes in double quotes because several cases hold single-quoted text. The
        // 12,000 joined texts make 47,999 characters and are asked both ways; the 32,000-term
        // chains make 63,999 and are only evaluated directly.
        if (c.text.size() < 60000) // the quotes and row still fit the describe text
            EXPECT_EQ(describeReport(layout, &store, "evaluate(\"" + c.text + "\", 1)"), *c.value) << c.what;
    }
}

TEST_F(CatalogueData, AComputeReadThroughLookupDisplaySharesTheNestingBudget)
{
    product(1, "可乐", 3.5, "饮料");
    store.retrieve(QVariant("%"));
    LayoutObject* total = layout.findObject(u"c_total");
    ASSERT_TRUE(total);
    // Set directly on the object, so the 120 levels are first parsed when something reads the
    // compute.
    total->expression = nested("(", "s6 + 1", ")", 120);
    QString error;
    // Depths add up across the lookup: 50 + 120 levels are accepted, while 100 + 120 below are
    // refused although either part alone would fit.
    EXPECT_TRUE(Expression::parse(nested("(", "lookupdisplay(c_total)", ")", 50), layout, &error)) << error.toStdString();
    EXPECT_FALSE(Expression::parse(nested("(", "lookupdisplay(c_total)", ")", 100), layout, &error));
    EXPECT_EQ(describeReport(layout, &store, "evaluate('lookupdisplay(c_total)', 1)"), "4.50");
}

} // namespace
