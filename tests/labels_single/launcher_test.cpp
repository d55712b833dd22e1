// Opening through the catalogue: each launcher opens its window on the
// current catalogue row's product and the window shows that row's number.
#include "catalogue/main01.h"
#include "label_test_support.h"
#include "platform/report/view/report_view.h"

using namespace test;

namespace {

class LabelLaunch : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        // The products go in before startProgram, so the catalogue window can hold their rows when
        // rowOf searches it.
        insertProduct(labelProduct(11, QStringLiteral("苏打饼干")));
        insertProduct(labelProduct(12, QStringLiteral("燕麦片")));
        insertProduct(labelProduct(40000, QStringLiteral("进口橄榄油")));
        // The id that 40000 would turn into if it were cut to sixteen bits: 40000 - 65536 =
        // -25536. With this product present, such a cut would show a wrong label and not just an
        // empty one.
        insertProduct(labelProduct(-25536, QStringLiteral("错误商品甲")));
        startProgram();
        ASSERT_TRUE(main01 && main01->dw_1);
    }

    // Searches the catalogue view by id, so the tests need not know how the catalogue sorts its
    // rows. Rows count from 1; 0 means that the id is not there.
    long rowOf(qint64 id)
    {
        for (long row = 1; row <= main01->dw_1->rowCount(); ++row)
            if (main01->dw_1->getItemNumber(row, QStringLiteral("id")) == double(id))
                return row;
        return 0;
    }
};

struct Launcher {
    const char* window;
    // A pointer to member, so the table needs no Main01 object; the tests apply it to the running
    // main01 with ->*.
    pf::CommandButton* Main01::*button;
};

const Launcher kLaunchers[] = {
    {"w_102", &Main01::cb_1}, {"w_103", &Main01::cb_3},  {"w_104", &Main01::cb_5},
    {"w_105", &Main01::cb_9}, {"w_106", &Main01::cb_15}, {"w_112", &Main01::cb_23},
};

} // namespace

TEST_F(LabelLaunch, EachLauncherOpensItsWindowOnTheCurrentRow)
{
    for (const Launcher& l : kLaunchers) {
        for (qint64 id : {12LL, 40000LL}) {
            SCOPED_TRACE(std::string(l.window) + " " + std::to_string(id));
            const long row = rowOf(id);
            ASSERT_GT(row, 0);
            // The launcher takes its product from the current row, so the row is set before the
            // click.
            main01->dw_1->scrollToRow(row);
            (main01->*l.button)->click();
            pump();

            const LabelWindowKind& kind = labelWindowKind(QString::fromLatin1(l.window));
            LabelWindow* w = kind.current();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isOpen());
            EXPECT_EQ(w->parentWindow(), main01.data());
            EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("id")), double(id));
            EXPECT_EQ(w->st_1->text(), QString::number(id));
            // The row and not the id: with the four products of SetUp the row stays well below 12
            // and 40000, so mixing up the two boxes would fail.
            EXPECT_EQ(rowNumberBox(w)->text(), QString::number(row));
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("p_1.visible")), QStringLiteral("0"));
            pf::close(w);
            pump();
        }
    }
}

// A window that is open already is handed the newly chosen product: the next
// print must not be the old product's label. What the user adjusted in the
// window (not saved yet) stays, so the layout is not loaded again.
TEST_F(LabelLaunch, LaunchingAgainShowsTheNewProductInTheOpenWindow)
{
    for (const Launcher& l : kLaunchers) {
        SCOPED_TRACE(l.window);
        main01->dw_1->scrollToRow(rowOf(12));
        (main01->*l.button)->click();
        pump();
        const LabelWindowKind& kind = labelWindowKind(QString::fromLatin1(l.window));
        // QPointer turns null once the window is destroyed, so the checks after the second click
        // can tell a window that stayed open from one that was closed and built anew.
        QPointer<LabelWindow> first = kind.current();
        ASSERT_TRUE(first && first->isOpen());
        // This changes the view and not the layout file, so loading the layout again would lose
        // the colour and fail the check for 255 below.
        first->dw_1->modify(QStringLiteral("t_title.color=255"));

        const long row = rowOf(40000);
        main01->dw_1->scrollToRow(row);
        (main01->*l.button)->click();
        pump();

        ASSERT_TRUE(first && first->isOpen());
        EXPECT_EQ(kind.current(), first.data());
        EXPECT_EQ(first->dw_1->rowCount(), 1);
        EXPECT_EQ(first->dw_1->getItemNumber(1, QStringLiteral("id")), 40000.0);
        EXPECT_EQ(first->st_1->text(), QStringLiteral("40000"));
        EXPECT_EQ(first->productId(), 40000);
        EXPECT_EQ(rowNumberBox(first)->text(), QString::number(row));
        EXPECT_EQ(first->dw_1->describe(QStringLiteral("t_title.color")), QStringLiteral("255"));
        EXPECT_EQ(first->dw_1->describe(QStringLiteral("p_1.visible")), QStringLiteral("0"));
        pf::close(first);
        pump();
    }
}
