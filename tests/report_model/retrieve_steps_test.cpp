// A retrieve in steps: the first rows at once, the rest on demand; the same
// rows as one retrieve, an error midway drops every row, and whatever changes
// the buffers as a whole reads the rest first.
#include "data_fixture.h"

#include <functional>

namespace model_test {
namespace {

class RetrieveSteps : public CatalogueData {
protected:
    void SetUp() override
    {
        CatalogueData::SetUp();
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
             "INSERT INTO ba001 (id, s1, s6, s13) SELECT i, '商品' || i, i / 4.0, '零食' FROM n");
    }
};

TEST_F(RetrieveSteps, StepsReadTheSameRowsAsOneRetrieve)
{
    pf::report::DataStore whole;
    whole.setLayout(&layout);
    whole.setTransaction(&tr);
    ASSERT_EQ(whole.retrieve(QVariant("%")), 1000);

    ASSERT_EQ(store.retrieveFirst(QVariant("%"), 100), 100);
    EXPECT_TRUE(store.retrievePending());
    EXPECT_EQ(store.currentRow(), 1);
    EXPECT_EQ(store.readMore(300), 300);
    EXPECT_EQ(store.rowCount(), 400);
    EXPECT_EQ(store.completeRetrieve(), 1000);
    EXPECT_FALSE(store.retrievePending());
    for (long row = 1; row <= 1000; ++row) {
        ASSERT_EQ(store.itemInteger(row, col("id")), whole.itemInteger(row, col("id"))) << row;
        ASSERT_EQ(store.itemText(row, col("s1")), whole.itemText(row, col("s1"))) << row;
        ASSERT_EQ(store.itemNumber(row, col("s6")), whole.itemNumber(row, col("s6"))) << row;
    }
    // A small result is read whole by its first step.
    ASSERT_EQ(store.retrieveFirst(QVariant("商品99%"), 100), 11);
    EXPECT_FALSE(store.retrievePending());
}

TEST_F(RetrieveSteps, AnErrorMidwayDropsEveryRowAndSaysWhy)
{
    // From id 500 on every row fails to compute (an integer overflow).
    layout.table.retrieve = "SELECT id, s1, s6, s13 FROM ba001 WHERE s1 LIKE :name "
                            "AND CASE WHEN id >= 500 THEN abs(id - id - 9223372036854775807 - 1) ELSE 0 END = 0 "
                            "ORDER BY id";
    ASSERT_EQ(store.retrieveFirst(QVariant("%"), 100), 100);
    EXPECT_EQ(store.readMore(1000), -1);
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_FALSE(store.retrievePending());
    EXPECT_TRUE(store.lastError().contains(QStringLiteral("overflow"))) << store.lastError().toStdString();
}

TEST_F(RetrieveSteps, ChangesToTheWholeBufferReadTheRestFirst)
{
    struct Case {
        const char* what;
        std::function<void(pf::report::DataStore&)> change;
        long rowsAfter;
    };
    const Case cases[] = {
        {"append a row", [](auto& s) { s.insertRow(0); }, 1001},
        {"filter", [](auto& s) { s.setFilter("s1 = '商品999'"); s.filter(); }, 1},
        {"import", [](auto& s) { s.importText("1001\t新品\t1\t零食\n"); }, 1001},
        {"select every row", [](auto& s) { s.selectRow(0, true); }, 1000},
        {"update", [](auto& s) { s.setItem(1, 1, QStringLiteral("改名")); EXPECT_EQ(s.update(), 1); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setFilter(QString());
        store.filter();
        ASSERT_EQ(store.retrieveFirst(QVariant("%"), 10), 10);
        c.change(store);
        EXPECT_FALSE(store.retrievePending());
        EXPECT_EQ(store.rowCount(), c.rowsAfter);
    }
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("改名"));
}

} // namespace
} // namespace model_test
