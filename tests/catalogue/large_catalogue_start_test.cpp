// A large catalogue: main01 shows its first screenful before the rest is read;
// the rest follows by itself, and the program never sees the catalogue cut short.
#include "app/globals.h"
#include "catalogue/main01.h"
#include "platform/report/data/data_store.h"
#include "shop_fixture.h"

namespace test {
namespace {

class LargeCatalogueStart : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        sqlca->executeImmediate(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
            "INSERT INTO ba001 (id, s1, s6, s13) SELECT i, '商品' || i, 1, '零食' FROM n"));
        sqlca->commit();
    }
    pf::report::DataStore& held() { return *main01->dw_1->data(); }
};

TEST_F(LargeCatalogueStart, TheRestFollowsByItself)
{
    app.open(QString());
    ASSERT_TRUE(main01);
    EXPECT_TRUE(held().retrievePending());
    EXPECT_LT(held().rowCount(), 6000);
    for (int round = 0; round < 100 && held().retrievePending(); ++round) pump();
    EXPECT_FALSE(held().retrievePending());
    EXPECT_EQ(held().rowCount(), 6000);
}

TEST_F(LargeCatalogueStart, TheProgramNeverSeesTheCatalogueCutShort)
{
    app.open(QString());
    ASSERT_TRUE(main01);
    ASSERT_TRUE(held().retrievePending());
    EXPECT_EQ(main01->dw_1->getItemString(5999, QStringLiteral("s1")), pf::OptText(QStringLiteral("商品5999")));
    EXPECT_EQ(main01->dw_1->rowCount(), 6000);
    EXPECT_FALSE(held().retrievePending());
}

} // namespace
} // namespace test
