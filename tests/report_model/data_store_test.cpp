#include "data_fixture.h"

using namespace pf::report;
using model_test::CatalogueData;

namespace {

class Retrieve : public CatalogueData {
protected:
    void SetUp() override
    {
        CatalogueData::SetUp();
        product(1, "可乐", 3.5, "饮料");
        product(2, "雪碧", 3, "饮料");
        product(3, "薯片", 6.8, "零食");
    }
};

TEST_F(Retrieve, BindsItsArgumentAndSetsTheCurrentRow)
{
    EXPECT_EQ(store.retrieve(QVariant("%")), 3);
    EXPECT_EQ(store.currentRow(), 1);
    EXPECT_EQ(store.itemText(1, col("s1")), QStringLiteral("可乐"));
    EXPECT_EQ(store.itemNumber(3, col("s6")), 6.8);
    EXPECT_EQ(store.itemNumber(2, col("id")), 2);
    EXPECT_EQ(store.retrieve(QVariant("%碧%")), 1);
    EXPECT_EQ(store.retrieve(QVariant("%无%")), 0);
    EXPECT_EQ(store.currentRow(), 0);
    // A null argument retrieves no rows; a missing one is an error.
    EXPECT_EQ(store.retrieve(QVariant()), 0);
    EXPECT_EQ(store.retrieve(), -1);
    EXPECT_FALSE(store.lastError().isEmpty());
}

TEST_F(Retrieve, PatternWithQuotesIsBoundNotSpliced)
{
    product(4, "It's \"x\"", 1, "");
    EXPECT_EQ(store.retrieve(QVariant("%'%")), 1);
    EXPECT_EQ(store.retrieve(QVariant("' OR 1=1 --")), 0);
    EXPECT_EQ(count(), 4);
}

TEST_F(Retrieve, ItemsOfRowsThatDoNotExistAreNull)
{
    store.retrieve(QVariant("%"));
    EXPECT_FALSE(store.itemText(0, 0));
    EXPECT_FALSE(store.itemText(4, 0));
    EXPECT_FALSE(store.itemNumber(-1, 0));
    EXPECT_FALSE(store.itemText(1, 99));
    EXPECT_FALSE(store.item(1, -1).isValid());
}

TEST_F(Retrieve, ScrollingStaysPutAtTheEndsAndIgnoresBadRows)
{
    store.retrieve(QVariant("%"));
    EXPECT_EQ(store.priorRow(), 1);
    EXPECT_EQ(store.nextRow(), 2);
    EXPECT_EQ(store.nextRow(), 3);
    EXPECT_EQ(store.nextRow(), 3);
    for (long bad : {0L, -1L, 4L}) {
        EXPECT_EQ(store.setCurrentRow(bad), -1);
        EXPECT_EQ(store.currentRow(), 3);
    }
    EXPECT_EQ(store.setCurrentRow(2), 1);
    EXPECT_EQ(store.currentRow(), 2);
}

TEST_F(Retrieve, InsertAndDeleteKeepTheCurrentRowOnItsRow)
{
    store.retrieve(QVariant("%"));
    store.setCurrentRow(2);
    EXPECT_EQ(store.insertRow(1), 1); // before the current row
    EXPECT_EQ(store.currentRow(), 3);
    EXPECT_EQ(store.itemText(3, col("s1")), QStringLiteral("雪碧"));
    EXPECT_EQ(store.insertRow(0), 5);
    EXPECT_EQ(store.insertRow(7), -1);
    EXPECT_EQ(store.deleteRow(1), 1);
    EXPECT_EQ(store.currentRow(), 2);
    EXPECT_EQ(store.itemText(2, col("s1")), QStringLiteral("雪碧"));
    EXPECT_EQ(store.deleteRow(2), 1); // the current row goes: the next takes its place
    EXPECT_EQ(store.currentRow(), 2);
    EXPECT_EQ(store.itemText(2, col("s1")), QStringLiteral("薯片"));
    EXPECT_EQ(store.deleteRow(9), -1);
    EXPECT_EQ(store.deleteRow(3), 1);
    EXPECT_EQ(store.deleteRow(2), 1);
    EXPECT_EQ(store.currentRow(), 1);
    EXPECT_EQ(store.deleteRow(1), 1);
    EXPECT_EQ(store.currentRow(), 0);
    EXPECT_EQ(store.deletedCount(), 5);
}

TEST_F(Retrieve, SelectRowsOneOrAll)
{
    store.retrieve(QVariant("%"));
    store.selectRow(2, true);
    EXPECT_TRUE(store.isSelected(2));
    EXPECT_FALSE(store.isSelected(1));
    store.selectRow(0, true);
    EXPECT_TRUE(store.isSelected(1) && store.isSelected(3));
    store.selectRow(0, false);
    EXPECT_FALSE(store.isSelected(2));
    EXPECT_EQ(store.selectRow(4, true), -1);
}

TEST_F(Retrieve, SetItemConvertsToTheColumnType)
{
    store.retrieve(QVariant("%"));
    EXPECT_EQ(store.setItem(1, col("s6"), QVariant(" 4.25 ")), 1);
    EXPECT_EQ(store.itemNumber(1, col("s6")), 4.25);
    EXPECT_EQ(store.setItem(1, col("s6"), QVariant("abc")), -1);
    EXPECT_EQ(store.itemNumber(1, col("s6")), 4.25);
    EXPECT_EQ(store.setItem(1, col("s6"), QVariant("")), 1);
    EXPECT_FALSE(store.itemNumber(1, col("s6")));
    EXPECT_EQ(store.setItem(1, col("s1"), QVariant(12)), 1);
    EXPECT_EQ(store.itemText(1, col("s1")), QStringLiteral("12"));
    EXPECT_EQ(store.setItem(4, col("s1"), QVariant("x")), -1);
    EXPECT_EQ(store.rowStatus(1), RowStatus::DataModified);
    EXPECT_TRUE(store.columnModified(1, col("s1")));
    EXPECT_FALSE(store.columnModified(1, col("s13")));
}

TEST_F(Retrieve, DisplayTextUsesCodeTableAndFormat)
{
    store.retrieve(QVariant("%"));
    EXPECT_EQ(store.displayText(1, col("s13")), QStringLiteral("饮料类"));
    EXPECT_EQ(store.displayText(1, col("s6")), QStringLiteral("3.50"));
    EXPECT_EQ(store.displayText(1, col("s1")), QStringLiteral("可乐"));
    EXPECT_FALSE(store.displayText(9, col("s1")));
}

class Update : public Retrieve {};

TEST_F(Update, InsertsEveryNewRowAndReadsBackTheId)
{
    store.retrieve(QVariant("%"));
    const long edited = store.insertRow(0);
    store.setItem(edited, col("s1"), QVariant("Tom's \"best\" 茶"));
    store.setItem(edited, col("s6"), QVariant(2.5));
    const long untouched = store.insertRow(0);
    ASSERT_EQ(store.update(), 1) << store.lastError().toStdString();
    EXPECT_EQ(count(), 5);
    const auto newId = store.itemNumber(edited, col("id"));
    ASSERT_TRUE(newId);
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = ?", {qint64(*newId)}).toString(), QStringLiteral("Tom's \"best\" 茶"));
    EXPECT_TRUE(store.itemNumber(untouched, col("id")));
    EXPECT_EQ(store.rowStatus(edited), RowStatus::NotModified);
    EXPECT_FALSE(store.columnModified(edited, col("s1")));
}

TEST_F(Update, ChangesAndDeletesByKey)
{
    store.retrieve(QVariant("%"));
    store.setItem(2, col("s1"), QVariant("O'Brien"));
    store.deleteRow(3);
    ASSERT_EQ(store.update(), 1) << store.lastError().toStdString();
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 2").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("可乐"));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(store.deletedCount(), 0);
    // Nothing left to write: a second update is a harmless success.
    EXPECT_EQ(store.update(), 1);
}

TEST_F(Update, ChangingTheKeyFindsTheRowByItsOriginalKey)
{
    store.retrieve(QVariant("%"));
    store.setItem(1, col("id"), QVariant(100));
    ASSERT_EQ(store.update(), 1) << store.lastError().toStdString();
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 100").toString(), QStringLiteral("可乐"));
    EXPECT_FALSE(value("SELECT s1 FROM ba001 WHERE id = 1").isValid());
}

TEST_F(Update, FailureRollsBackAndKeepsEveryStatus)
{
    store.retrieve(QVariant("%"));
    store.setItem(1, col("s1"), QVariant("改了"));
    store.deleteRow(3);
    const long row = store.insertRow(0);
    store.setItem(row, col("id"), QVariant(2)); // duplicate key: the INSERT fails
    EXPECT_EQ(store.update(), -1);
    EXPECT_TRUE(store.lastError().contains("UNIQUE", Qt::CaseInsensitive)) << store.lastError().toStdString();
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("可乐"));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(store.rowStatus(1), RowStatus::DataModified);
    EXPECT_EQ(store.rowStatus(row), RowStatus::NewModified);
    EXPECT_EQ(store.deletedCount(), 1);
    // Fixed, the same changes go through.
    store.setItem(row, col("id"), QVariant(50));
    ASSERT_EQ(store.update(), 1) << store.lastError().toStdString();
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("改了"));
    EXPECT_EQ(count(), 3);
}

TEST_F(Update, ARowChangedMeanwhileIsAnErrorNotASilentSuccess)
{
    store.retrieve(QVariant("%"));
    store.setItem(2, col("s1"), QVariant("x"));
    exec("DELETE FROM ba001 WHERE id = 2");
    EXPECT_EQ(store.update(), -1);
    EXPECT_EQ(store.rowStatus(2), RowStatus::DataModified);
}

TEST_F(Update, WithAutoCommitOffTheCommitEndsTheTransaction)
{
    store.retrieve(QVariant("%"));
    store.setItem(1, col("s1"), QVariant("待提交"));
    ASSERT_EQ(store.update(), 1);
    EXPECT_TRUE(tr.inTransaction());
    EXPECT_EQ(tr.rollback(), 0);
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("可乐"));
    tr.setAutoCommit(true);
    store.retrieve(QVariant("%"));
    store.setItem(1, col("s1"), QVariant("即时"));
    ASSERT_EQ(store.update(), 1);
    EXPECT_FALSE(tr.inTransaction());
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("即时"));
}

TEST_F(Update, NoKeyColumnRefusesRatherThanTouchEveryRow)
{
    layout.table.columns[0].key = false;
    store.setLayout(&layout);
    store.retrieve(QVariant("%"));
    store.setItem(1, col("s1"), QVariant("x"));
    EXPECT_EQ(store.update(), -1);
    EXPECT_EQ(value("SELECT count(*) FROM ba001 WHERE s1 = 'x'").toInt(), 0);
}

struct FilterCase {
    const char* expression;
    int rows; // -1: rejected
};

class Filter : public Retrieve {
protected:
    void SetUp() override
    {
        Retrieve::SetUp();
        product(4, "奶茶", 8, "It's ~饮料");
        product(5, "空", 0, "");
        exec("UPDATE ba001 SET s13 = NULL WHERE id = 5");
    }
};

TEST_F(Filter, ExpressionTable)
{
    const std::vector<FilterCase> cases = {
        {"", 5},
        {"pos(s13,'饮料')>0", 3},
        {"pos(s13,'零食')>0", 1},
        {"pos(s13,'It~'s')>0", 1},
        {"pos(s13,\"It's ~~\")>0", 1},
        {"pos(s13, '~~饮')>0", 1},
        {"pos(s13,'无')>0", 0},
        {"s6 > 3", 3},
        {"s6 >= 3 and s6 <= 6.8", 3},
        {"s6 < 3.5 or s1 = '薯片'", 3},
        {"not (s6 > 3)", 2},
        {"s13 = '饮料'", 2},
        {"s13 <> '饮料'", 2}, // the null category is neither equal nor different
        {"id = 5", 1},
        {"#1 = 2", 1},
        {"S6 > -1", 5},
        {"lookupdisplay(s13) = '饮料类'", 2},
        {"pos(s13,'饮料', 3) > 0", 1},
        // a start beyond any text or any index finds nothing; before the text, from its start
        {"pos(s13,'饮料', 1111111111111111111111111111111111111111) > 0", 0},
        {"pos(s13,'饮料', -1111111111111111111111111111111111111111) > 0", 3},
        {"pos(s13,'", -1},
        {"nosuch > 1", -1},
        {"s6 >", -1},
        {"s6 > 1)", -1},
        {"frob(s6)", -1},
        {"pos(s13)", -1},
    };
    for (const auto& c : cases) {
        store.setFilter(QString());
        store.retrieve(QVariant("%"));
        const int set = store.setFilter(QString::fromUtf8(c.expression));
        if (c.rows < 0) {
            EXPECT_EQ(set, -1) << c.expression;
            continue;
        }
        EXPECT_EQ(set, 1) << c.expression << ": " << store.lastError().toStdString();
        EXPECT_EQ(store.filter(), 1);
        EXPECT_EQ(store.rowCount(), c.rows) << c.expression;
        EXPECT_EQ(store.rowCount() + store.filteredCount(), 5) << c.expression;
    }
}

TEST_F(Filter, StaysInForceAcrossRetrievesAndABadOneKeepsTheOld)
{
    store.retrieve(QVariant("%"));
    ASSERT_EQ(store.setFilter("pos(s13,'饮料')>0"), 1);
    store.filter();
    EXPECT_EQ(store.setFilter("pos(s13,'"), -1);
    EXPECT_EQ(store.filterText(), QStringLiteral("pos(s13,'饮料')>0"));
    EXPECT_EQ(store.retrieve(QVariant("%")), 3);
    // Removing the filter brings every row back in retrieve order.
    store.setFilter(QString());
    store.filter();
    ASSERT_EQ(store.rowCount(), 5);
    for (long r = 1; r <= 5; ++r) EXPECT_EQ(store.itemNumber(r, col("id")), double(r));
}

TEST_F(Filter, UpdateWritesFilteredRowsToo)
{
    store.retrieve(QVariant("%"));
    store.setItem(3, col("s1"), QVariant("薯条"));
    store.setFilter("pos(s13,'饮料')>0");
    store.filter();
    ASSERT_EQ(store.update(), 1);
    EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 3").toString(), QStringLiteral("薯条"));
}

TEST_F(CatalogueData, ImportTextFromAStartRow)
{
    const QString text = "流水号\t品名\t零售价\t分类\t\r\n"
                         "\t可乐\t3.5\t饮料\t\r\n"
                         "\tO'Neil \"x\"\t\t\t\r\n";
    EXPECT_EQ(store.importText(text, 2), 2);
    EXPECT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.itemText(2, col("s1")), QStringLiteral("O'Neil \"x\""));
    EXPECT_FALSE(store.itemNumber(2, col("s6")));
    EXPECT_EQ(store.rowStatus(1), RowStatus::NewModified);
    EXPECT_EQ(store.importText(text, 9), -1);
    EXPECT_EQ(store.importText("\tx\tnot a price\t\n", 1), -4);
    EXPECT_EQ(store.rowCount(), 2);
    ASSERT_EQ(store.update(), 1) << store.lastError().toStdString();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(store.importRows({{"", "雪碧", "3"}, {"", "芬达"}}, 1), 2);
    EXPECT_EQ(store.rowCount(), 4);
}

} // namespace
