// f_getsum: the number of stored products, whatever the grid shows.
#include "app/globals.h"
#include "catalogue/f_getsum.h"
#include "catalogue_fixture.h"
#include "platform/runtime/message.h"

namespace test {
namespace {

using FGetsum = CatalogueTest;

TEST_F(FGetsum, CountsStoredProductsNotTheGrid)
{
    const qint32 stored = f_getsum();
    EXPECT_EQ(stored, productCount());
    pf::message().stringParm = QStringLiteral("茶");
    w().triggerEvent(QStringLiteral("ue_search01"));
    EXPECT_EQ(f_getsum(), stored);

    const long rows = grid().rowCount();
    click(w().cb_10);
    click(w().cb_10);
    grid().setItem(rows + 1, QStringLiteral("id"), 801);
    grid().setItem(rows + 2, QStringLiteral("id"), 802);
    EXPECT_EQ(f_getsum(), stored);
    click(w().cb_7);
    EXPECT_EQ(f_getsum(), stored + 2);

    dialogs().answerQuestion(pf::Answer::Yes);
    click(w().cb_16);
    EXPECT_EQ(f_getsum(), 0);
}

TEST_F(FGetsum, LeavesOutRowsWithoutAnId)
{
    // A catalogue written by another program, whose id column allows nulls.
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("DROP TABLE ba001")), 0);
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("CREATE TABLE ba001 (id NUMERIC, s1 TEXT)")), 0);
    ASSERT_EQ(sqlca->executeImmediate(
                  QStringLiteral("INSERT INTO ba001 VALUES (1, 'a'), (NULL, 'b'), (3, 'c'), (NULL, 'd')")),
              0);
    ASSERT_EQ(sqlca->commit(), 0);
    EXPECT_EQ(f_getsum(), 2);
}

TEST_F(FGetsum, IsZeroWhenTheCountCannotBeRead)
{
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("DROP TABLE ba001")), 0);
    ASSERT_EQ(sqlca->commit(), 0);
    EXPECT_EQ(f_getsum(), 0);
    EXPECT_EQ(sqlca->SQLCode, -1);

    sqlca->disconnect();
    EXPECT_EQ(f_getsum(), 0);
}

} // namespace
} // namespace test
