/*
 * Checks that describeReport answers evaluate(...) requests from retrieved rows, falls back to the
 * layout's own attributes for plain names, and reads compute expressions at the moment of asking.
 * Each test sets up products, retrieves them into the store and compares the answers as text, with
 * "!" standing for anything that cannot be answered.
 */
#include "data_fixture.h"
#include "platform/report/data/describe_data.h"
#include "platform/report/layout/modify.h"

using namespace pf::report;
using model_test::CatalogueData;

namespace {

TEST_F(CatalogueData, EvaluateLookupDisplayAnswersTheShownText)
{
    product(1, "可乐", 3.5, "饮料");
    product(2, "Tab\there", 12, "其他");
    // Retrieve comes after both products, so rows 1 and 2 exist for the cases and row 3 does not.
    store.retrieve(QVariant("%"));
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"evaluate('LookUpDisplay(s13)',1)", "饮料类"},   // code table display value
        {"evaluate('LookUpDisplay(s13)',2)", "其他"},     // no entry: the value itself
        {"evaluate('LookUpDisplay(s6)',1)", "3.50"},      // the column's format
        {"evaluate('LookUpDisplay(id)',2)", "2"},
        {"evaluate('LookUpDisplay(s1)',2)", "Tab\there"},
        {"evaluate('LookUpDisplay(c_total)',1)", "4.50"}, // a compute object, formatted
        {"evaluate(\"pos(s1, '乐')\", 1)", "2"},
        {"evaluate('LookUpDisplay(s1)',3)", "!"},         // no such row
        {"evaluate('LookUpDisplay(nosuch)',1)", "!"},
        {"evaluate('LookUpDisplay(s1)'", "!"},
        {"s1.type", "column"},                            // the layout's own describe
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeReport(layout, &store, QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected))
            << c.expression;
}

TEST_F(CatalogueData, EvaluateFollowsAComputeChangedByModify)
{
    product(1, "可乐", 3.5, "饮料");
    store.retrieve(QVariant("%"));
    const QString ask = "evaluate('LookUpDisplay(c_total)',1)";
    EXPECT_EQ(describeReport(layout, &store, ask), "4.50");
    // Nothing is retrieved again after this change, so 3.5 + 2 shown as "5.50" proves that no
    // earlier total is kept.
    ASSERT_EQ(modifyLayout(layout, "c_total.expression='s6 + 2'"), QString());
    EXPECT_EQ(describeReport(layout, &store, ask), "5.50");
}

} // namespace
