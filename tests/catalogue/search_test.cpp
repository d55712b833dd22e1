// Search by product name through the search window.
#include "catalogue/w_search.h"
#include "catalogue_fixture.h"
#include "platform/runtime/message.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace test {
namespace {

// Operates the modal search window the way a user would and checks what the grid lists afterwards.
// The click that opens the window does not return until the window is closed, so inSearchWindow
// queues the user's actions first and the window's own event loop runs them. Each action passed in
// must therefore end by closing the window, with cb_1 to search or cb_2 to cancel. The text sought
// reaches the catalogue through the shared message's stringParm.
class Search : public CatalogueTest {
protected:
    // Click "查询" on main01 and, inside the modal search window, act as the user.
    void inSearchWindow(std::function<void(WSearch&)> act)
    {
        // A failed ASSERT inside the lambda leaves only the lambda. This flag carries the failure
        // out to the check after the click.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(w_search && w_search->isOpen());
            ran = true;
            act(*w_search);
        });
        click(w().cb_13);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(w_search && w_search->isOpen());
    }

    void searchFor(const QString& typed)
    {
        inSearchWindow([typed](WSearch& s) {
            s.sle_1->setText(typed);
            s.cb_1->click();
        });
    }
};

TEST_F(Search, WindowHasItsControlsAndStartsEmpty)
{
    inSearchWindow([](WSearch& s) {
        EXPECT_EQ(s.title(), QStringLiteral("查询"));
        EXPECT_EQ(s.kind(), pf::WindowKind::Response);
        // Ends the action when the count differs, before the list is indexed.
        ASSERT_EQ(s.control().size(), 4u);
        EXPECT_EQ(s.control()[0], s.cb_2);
        EXPECT_EQ(s.control()[1], s.cb_1);
        EXPECT_EQ(s.control()[2], s.sle_1);
        EXPECT_EQ(s.control()[3], s.st_1);
        EXPECT_EQ(s.cb_2->text(), QStringLiteral("取消"));
        EXPECT_EQ(s.cb_1->text(), QStringLiteral("查询"));
        EXPECT_EQ(s.st_1->text(), QStringLiteral("品名模糊查询:"));
        EXPECT_EQ(s.sle_1->text(), QString());
        EXPECT_EQ(s.sle_1->tabOrder(), 10);
        EXPECT_EQ(s.qwidget()->focusWidget(), s.sle_1->widget()); // typing goes straight in
        // Typed and then cancelled, so the second opening would show this text if the window kept
        // it.
        s.sle_1->setText(QStringLiteral("上次的字"));
        s.cb_2->click();
    });
    // A new search window does not offer the last text again.
    inSearchWindow([](WSearch& s) {
        EXPECT_EQ(s.sle_1->text(), QString());
        s.cb_2->click();
    });
}

TEST_F(Search, ShowsProductsWhoseNameContainsTheTrimmedText)
{
    const struct { const char* typed; const char* handedBack; long rows; } cases[] = {
        {"  可乐  ", "可乐", 1},
        {"\t茶\u3000", "茶", 2},          // tabs and the full-width blank go too
        {"冰红 茶", "冰红 茶", 0},        // inner blanks stay
        {"", "", -1},                     // -1: every product
        {"   ", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        searchFor(QString::fromUtf8(c.typed));
        EXPECT_EQ(pf::message().stringParm, QString::fromUtf8(c.handedBack));
        EXPECT_EQ(grid().rowCount(), c.rows < 0 ? productCount() : c.rows);
    }
}

TEST_F(Search, QuotesAndWildcardsStayInsideThePattern)
{
    // Counted before the two inserts, so the last check can tell that exactly those two were
    // added.
    const long stored = productCount();
    insertProduct(501, QStringLiteral("O'Neil 薄荷糖"));
    insertProduct(502, QStringLiteral("100%纯果汁"));
    searchFor(QStringLiteral("'"));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(idAt(1), 501);
    // Taken as plain text, this occurs in no name. If the quote ended the SQL string, OR 1=1 would
    // list every product.
    searchFor(QStringLiteral("' OR 1=1 --"));
    EXPECT_EQ(grid().rowCount(), 0);
    // % and _ keep their meaning as pattern characters.
    searchFor(QStringLiteral("100%"));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(idAt(1), 502);
    EXPECT_EQ(productCount(), stored + 2); // the table is untouched
}

TEST_F(Search, ProductsWithoutANameAreListedWhenNothingIsSought)
{
    // A NULL name matches no LIKE pattern, not even '%%', so an empty search must not depend on
    // the pattern alone.
    Product unnamed;
    unnamed.id = 600;
    insertProduct(unnamed);
    searchFor(QString());
    EXPECT_EQ(grid().rowCount(), productCount());
    EXPECT_GT(rowOf(600), 0);
}

TEST_F(Search, CancelRunsNoSearch)
{
    // A marker value: it would be replaced if cancelling handed the typed text back.
    pf::message().stringParm = QStringLiteral("earlier");
    inSearchWindow([](WSearch& s) {
        s.sle_1->setText(QStringLiteral("可乐"));
        s.cb_2->click();
    });
    EXPECT_EQ(grid().rowCount(), productCount());
    EXPECT_EQ(pf::message().stringParm, QStringLiteral("earlier"));
}

TEST_F(Search, PendingChangesAreNotSavedBySearching)
{
    grid().setItem(1, QStringLiteral("s6"), 123.0);
    w().iix = 5;
    searchFor(QStringLiteral("可乐"));
    // Read from the database, where the price is still 2; the 123 was set only in the grid.
    EXPECT_DOUBLE_EQ(productValue(1, QStringLiteral("s6"))->toDouble(), 2.0);
    EXPECT_EQ(w().iix, 5);
}

} // namespace
} // namespace test
