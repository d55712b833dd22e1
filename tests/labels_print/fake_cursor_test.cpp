// The next-label step and the batch print see the catalogue only as a
// product cursor: with a fake one in its place (no main window at all) they
// step, print and stop exactly as the cursor says.
#include "label_run_fixture.h"

#include "labels/common/product_cursor.h"
#include "platform/runtime/events.h"

#include <QObject>

namespace test {
namespace {

// A catalogue of ids; steps arrive queued, as clicks on a next-row button do.
class FakeCursor : public labels::ProductCursor {
public:
    explicit FakeCursor(std::vector<pf::OptInt> ids) : m_ids(std::move(ids)) {}
    qint32 currentRow() const override { return m_row; }
    qint32 rowCount() const override { return qint32(m_ids.size()); }
    pf::OptInt productIdAt(qint32 row) const override
    {
        // Rows count from 1 while the vector starts at 0; a row outside the list gives the same
        // empty answer as a row without an id.
        return row >= 1 && row <= rowCount() ? m_ids[size_t(row - 1)] : std::nullopt;
    }
    qint32 productCount() const override { return qint32(m_ids.size()); }
    // The row does not move before the event loop runs, so currentRow() still gives the old one
    // right after the call. Steps beyond the end stay on the last row: stepOn(2) from row 2 of 3
    // ends on 3.
    void stepOn(int rows) override
    {
        for (int i = 0; i < rows; ++i)
            pf::post(&m_target, [this] { m_row = std::min<qint32>(m_row + 1, qint32(m_ids.size())); });
    }
    void showRow(qint32 row) override { m_row = row; }
    qint32 m_row = 1;

private:
    std::vector<pf::OptInt> m_ids;
    QObject m_target;
};

class FakeCursorTest : public LabelRunTest {
protected:
    void TearDown() override
    {
        // The cursor set here is shared by the whole program while a FakeCursor lives only inside
        // its test, so the pointer is dropped even if a test ends early.
        labels::setProductCursor(nullptr);
        LabelRunTest::TearDown();
    }
};

TEST_F(FakeCursorTest, BatchWalksTheCursorAndStopsWhereItEnds)
{
    clearProducts();
    insertProduct(5, QStringLiteral("五"));
    insertProduct(9, QStringLiteral("九"));
    insertProduct(5000000000LL, QStringLiteral("五十亿"));
    struct Case {
        const char* what;
        std::vector<pf::OptInt> ids;
        const char* count;
        int rowsPerStep;
        std::vector<qint64> printed;
    };
    // With two rows per step the batch reads rows 1, 3 and 5, and ids 1 and 2 have no product. In
    // the last case the step lands on row 2, which has no id, so 9 is not reached although three
    // labels were asked for.
    const Case cases[] = {
        {"every row", {5, 9, 5000000000LL}, "3", 1, {5, 9, 5000000000LL}},
        {"capped by the product count", {5, 9}, "50", 1, {5, 9}},
        {"every second row", {5, 1, 9, 2, 5000000000LL}, "3", 2, {5, 9, 5000000000LL}},
        {"a row without an id ends the run", {5, std::nullopt, 9}, "3", 1, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCursor cursor(c.ids);
        labels::setProductCursor(&cursor);
        LabelWindow* w = labelWindowKind(c.rowsPerStep == 2 ? QStringLiteral("w_105")
                                                            : QStringLiteral("w_102"))
                             .open(QStringLiteral("5"));
        printed.clear();
        recordPrints(w);
        w->sle_2->setText(QString::fromLatin1(c.count));
        buttonNamed(w, c.rowsPerStep == 2 ? "cb_3" : "cb_5")->click();
        pump();
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(w->productId(), c.printed.back());
        EXPECT_EQ(w->st_1->text(), QString::number(c.printed.back()));
        // Queued steps capture the cursor, so the loop is run while it still exists, before it
        // goes out of scope.
        pf::close(w);
        pump();
        labels::setProductCursor(nullptr);
    }
}

TEST_F(FakeCursorTest, NoCatalogueMeansNoNextLabel)
{
    clearProducts();
    insertProduct(5, QStringLiteral("五"));
    LabelWindow* w = labelWindowKind(QStringLiteral("w_103")).open(QStringLiteral("5"));
    labels::setProductCursor(nullptr);
    w->sle_2->setText(QStringLiteral("0"));
    buttonNamed(w, "cb_18")->click();
    pump();
    // The window stays on its product and is not left waiting for a step that cannot come.
    EXPECT_EQ(w->productId(), 5);
    EXPECT_FALSE(w->running);
}

} // namespace
} // namespace test
