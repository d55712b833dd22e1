// The product id a label window is told: only a whole number names a product.
#include "label_test_support.h"
#include "platform/report/view/report_view.h"

using namespace test;

namespace {

class WindowParameter : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        insertProduct(labelProduct(0, QStringLiteral("零号")));
        insertProduct(labelProduct(3, QStringLiteral("绿茶")));
        // Neighbours that a double cannot tell apart.
        insertProduct(labelProduct(9007199254740992LL, QStringLiteral("甲")));
        insertProduct(labelProduct(9007199254740993LL, QStringLiteral("乙")));
    }
};

} // namespace

TEST_F(WindowParameter, OnlyAWholeNumberRetrievesAProduct)
{
    struct Case {
        const char* parm;
        std::optional<qint64> shown; // the product the label shows; none: no row
    };
    const Case cases[] = {
        {"3", 3},           {" 3 ", 3},        {"0", 0},
        {"abc", {}},        {"", {}},          {"12abc", {}},       {"1.5", {}},
        {"9007199254740993", 9007199254740993LL}, {"9007199254740992", 9007199254740992LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parm);
        LabelWindow* w = labelWindowKind(QStringLiteral("w_102")).open(QString::fromUtf8(c.parm));
        ASSERT_TRUE(w);
        if (c.shown) {
            ASSERT_EQ(w->dw_1->rowCount(), 1);
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("id")), QString::number(*c.shown));
        } else {
            EXPECT_EQ(w->dw_1->rowCount(), 0);
        }
        EXPECT_EQ(w->st_1->text(), QString::fromUtf8(c.parm));
        pf::close(w);
        pump();
    }
}
