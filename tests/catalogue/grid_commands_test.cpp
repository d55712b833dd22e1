// The catalogue grid's commands on a real shop folder.
#include "app/globals.h"
#include "catalogue_fixture.h"
#include "platform/runtime/message.h"

#include <sqlite3.h>

namespace test {
namespace {

class GridCommands : public CatalogueTest {
protected:
    // A product's value as another program reading the file sees it: only what is committed.
    QVariant committedValue(qint64 id, const char* column)
    {
        sqlite3* reader = nullptr;
        QVariant value;
        if (sqlite3_open_v2(shopPath(QStringLiteral("Welkrona.mdb")).toUtf8().constData(), &reader,
                            SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray sql = QByteArray("SELECT ") + column + " FROM ba001 WHERE id = ?";
            if (sqlite3_prepare_v2(reader, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_int64(stmt, 1, id);
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    value = sqlite3_column_double(stmt, 0);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(reader);
        return value;
    }

    void jumpTo(const QString& text)
    {
        w().sle_1->setText(text);
        click(w().cb_8);
    }

    void search(const QString& text)
    {
        pf::message().stringParm = text;
        w().triggerEvent(QStringLiteral("ue_search01"));
    }
};

TEST_F(GridCommands, AddThenSaveInsertsTheProductAndStaysOnIt)
{
    const long rows = grid().rowCount();
    click(w().cb_10);
    EXPECT_EQ(grid().rowCount(), rows + 1);
    EXPECT_EQ(grid().getRow(), rows + 1);
    EXPECT_EQ(w().iix, rows + 1);
    grid().setItem(rows + 1, QStringLiteral("id"), 500);
    grid().setItem(rows + 1, QStringLiteral("s1"), QStringLiteral("新到货品"));
    EXPECT_EQ(productValue(500, QStringLiteral("s1")), std::nullopt); // nothing written before the save

    click(w().cb_7);
    EXPECT_EQ(productValue(500, QStringLiteral("s1")), QVariant(QStringLiteral("新到货品")));
    EXPECT_EQ(committedProductCount(), rows + 1);
    // Retrieved by id, product 500 now stands before the large ids: the save
    // follows the product, not the row number it had.
    EXPECT_EQ(currentId(), 500);
    EXPECT_NE(grid().getRow(), rows + 1);
}

TEST_F(GridCommands, SaveFollowsAnIdStillBeingTyped)
{
    // The id of a new product typed into its cell and not yet moved into the row:
    // the save stores it and comes back to that product, not to the row number.
    const long rows = grid().rowCount();
    click(w().cb_10);
    ASSERT_TRUE(typeIntoCell(rows + 1, QStringLiteral("id"), QStringLiteral("500")));
    click(w().cb_7);
    EXPECT_TRUE(productValue(500, QStringLiteral("id")));
    EXPECT_EQ(currentId(), 500);
}

TEST_F(GridCommands, AddOnAnEmptyGridGivesRowOne)
{
    clearProducts();
    w().triggerEvent(QStringLiteral("open"));
    ASSERT_EQ(grid().rowCount(), 0);
    click(w().cb_10);
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().getRow(), 1);
    EXPECT_EQ(w().iix, 1);
}

TEST_F(GridCommands, EditThenSaveChangesTheProduct)
{
    const long row = rowOf(5);
    jumpTo(QString::number(row));
    grid().setItem(row, QStringLiteral("s6"), 61.5);
    click(w().cb_7);
    EXPECT_DOUBLE_EQ(productValue(5, QStringLiteral("s6"))->toDouble(), 61.5);
    EXPECT_EQ(currentId(), 5);
}

TEST_F(GridCommands, DeleteTakesTheRowOutAndSaveDeletesTheProduct)
{
    const long rows = grid().rowCount();
    jumpTo(QStringLiteral("4"));
    const qint64 gone = *currentId();
    click(w().cb_11);
    EXPECT_EQ(w().iix, 4);
    EXPECT_EQ(grid().rowCount(), rows - 1);
    EXPECT_EQ(rowOf(gone), 0);
    EXPECT_TRUE(productValue(gone, QStringLiteral("id"))); // still stored until the save

    click(w().cb_7);
    EXPECT_FALSE(productValue(gone, QStringLiteral("id")));
    EXPECT_EQ(committedProductCount(), rows - 1);
}

TEST_F(GridCommands, DeleteAllAsksFirstAndNoLeavesEveryRow)
{
    const long stored = committedProductCount();
    click(w().cb_10); // an unsaved row stays too
    const long rows = grid().rowCount();
    click(w().cb_16); // nobody answers: the default button, 否
    dialogs().answerQuestion(pf::Answer::No);
    click(w().cb_16);

    ASSERT_EQ(dialogs().questions.size(), 2u);
    EXPECT_EQ(dialogs().questions[0].title, QStringLiteral("提示信息"));
    EXPECT_TRUE(dialogs().questions[0].text.contains(QString::number(stored))) << dialogs().questions[0].text.toStdString();
    EXPECT_TRUE(dialogs().questions[0].text.contains(QStringLiteral("无法恢复")));
    EXPECT_EQ(committedProductCount(), stored);
    EXPECT_EQ(grid().rowCount(), rows);
    EXPECT_FALSE(sqlca->autoCommit());
}

TEST_F(GridCommands, DeleteAllAnsweredYesEmptiesTheCatalogueAtOnceAndLeavesAutoCommitOn)
{
    click(w().cb_10); // a pending row is dropped too
    dialogs().answerQuestion(pf::Answer::Yes);
    click(w().cb_16);
    EXPECT_EQ(dialogs().questions.size(), 1u);
    EXPECT_EQ(committedProductCount(), 0);
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_TRUE(sqlca->autoCommit());

    // Later saves are committed as the update writes them.
    click(w().cb_10);
    grid().setItem(1, QStringLiteral("id"), 7);
    grid().setItem(1, QStringLiteral("s1"), QStringLiteral("重新录入"));
    click(w().cb_7);
    EXPECT_EQ(committedProductCount(), 1);
    EXPECT_TRUE(sqlca->autoCommit());
}

TEST_F(GridCommands, JumpGoesToTypedRowAndIgnoresRowsThatDoNotExist)
{
    const long rows = grid().rowCount();
    struct Case { const char* typed; long expected; };
    const Case cases[] = {
        {"5", 5}, {" 12 ", 12}, {"0", 12}, {"-3", 12}, {"99999", 12},
        {"4294967297", 12}, // would wrap onto row 1 in 32 bits
        {"abc", 12}, {"", 12}, {"2.5", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        jumpTo(QString::fromUtf8(c.typed));
        EXPECT_EQ(grid().getRow(), c.expected);
    }
    EXPECT_EQ(grid().rowCount(), rows);
    EXPECT_EQ(committedProductCount(), rows);
}

TEST_F(GridCommands, PreviousAndNextStopAtBothEnds)
{
    click(w().cb_6);
    EXPECT_EQ(grid().getRow(), 1);
    for (int i = 0; i < 4; ++i)
        click(w().cb_4);
    EXPECT_EQ(grid().getRow(), 5);
    // Posted clicks, as the label windows send them, do the same.
    w().cb_4->postClick();
    w().cb_4->postClick();
    pump();
    EXPECT_EQ(grid().getRow(), 7);

    const long last = grid().rowCount();
    jumpTo(QString::number(last));
    click(w().cb_4);
    EXPECT_EQ(grid().getRow(), last);
    click(w().cb_6);
    EXPECT_EQ(grid().getRow(), last - 1);
}

TEST_F(GridCommands, SaveAfterSearchComesBackToTheSameProduct)
{
    search(QStringLiteral("茶"));
    const long found = grid().rowCount();
    ASSERT_GE(found, 2);
    jumpTo(QStringLiteral("2"));
    const qint64 chosen = *currentId();

    click(w().cb_7);
    EXPECT_EQ(grid().rowCount(), productCount()); // every product again
    EXPECT_EQ(currentId(), chosen);
    EXPECT_EQ(w().iix, 2);
}

TEST_F(GridCommands, SaveFallsBackToTheRowNumberWhenTheProductIsGone)
{
    jumpTo(QStringLiteral("6"));
    const qint64 current = *currentId();
    // Another copy of the program removes the product meanwhile.
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("DELETE FROM ba001 WHERE id = ?"), {current}), 0);
    ASSERT_EQ(sqlca->commit(), 0);
    click(w().cb_7);
    EXPECT_EQ(grid().getRow(), 6);
    EXPECT_NE(currentId(), current);
}

TEST_F(GridCommands, FailedSaveKeepsEveryEditAndShowsTheDatabaseMessage)
{
    const long rows = grid().rowCount();
    const long priceRow = rowOf(2);
    grid().setItem(priceRow, QStringLiteral("s6"), 9.9);
    click(w().cb_10);
    grid().setItem(rows + 1, QStringLiteral("id"), 1); // id 1 is taken
    grid().setItem(rows + 1, QStringLiteral("s1"), QStringLiteral("重复编号"));

    click(w().cb_7);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
    // What happened in the user's words, the database's own text as the detail.
    EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("\n流水号 1 已存在\nUNIQUE constraint failed: ba001.id")))
        << dialogs().messages[0].text.toStdString();
    // Nothing reached the file, and the grid still holds both changes.
    EXPECT_DOUBLE_EQ(productValue(2, QStringLiteral("s6"))->toDouble(), 3.5);
    EXPECT_EQ(committedProductCount(), rows);
    EXPECT_EQ(grid().rowCount(), rows + 1);
    EXPECT_DOUBLE_EQ(*grid().getItemNumber(priceRow, QStringLiteral("s6")), 9.9);

    // Once the id is put right the same changes save.
    grid().setItem(rows + 1, QStringLiteral("id"), 9000);
    click(w().cb_7);
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_DOUBLE_EQ(productValue(2, QStringLiteral("s6"))->toDouble(), 9.9);
    EXPECT_EQ(productValue(9000, QStringLiteral("s1")), QVariant(QStringLiteral("重复编号")));
}

TEST_F(GridCommands, FailedCommitKeepsTheEditsForTheNextSave)
{
    const long row = rowOf(2);
    grid().setItem(row, QStringLiteral("s6"), 9.9);
    // Another copy is reading the catalogue and holds its read lock: the update
    // goes through, the commit cannot.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(shopPath(QStringLiteral("Welkrona.mdb")).toUtf8().constData(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM ba001;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("PRAGMA busy_timeout = 50")), 0);
    click(w().cb_7);
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
    EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("locked"))) // the database's own reason
        << dialogs().messages[0].text.toStdString();
    EXPECT_DOUBLE_EQ(productValue(2, QStringLiteral("s6"))->toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(*grid().getItemNumber(row, QStringLiteral("s6")), 9.9);

    // The edit is still pending: the next save writes it.
    click(w().cb_7);
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_DOUBLE_EQ(productValue(2, QStringLiteral("s6"))->toDouble(), 9.9);
}

TEST_F(GridCommands, FullDiskFailsTheSaveAndLaterSavesTellTheTruth)
{
    // A disk that fills up during the save: SQLite undoes the whole transaction itself.
    const long rows = grid().rowCount();
    const long priceRow = rowOf(2);
    const auto pages = sqlca->selectSingle(QStringLiteral("PRAGMA page_count"));
    ASSERT_TRUE(pages);
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("PRAGMA max_page_count = %1").arg(pages->toLongLong())), 0);
    grid().setItem(priceRow, QStringLiteral("s6"), 9.9);
    click(w().cb_10);
    grid().setItem(rows + 1, QStringLiteral("id"), 9001);
    grid().setItem(rows + 1, QStringLiteral("s1"), QString(40000, u'长'));
    click(w().cb_7);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("保存失败"));
    EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("磁盘已满\ndatabase or disk is full")))
        << dialogs().messages[0].text.toStdString();
    EXPECT_FALSE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), rows);
    EXPECT_EQ(committedValue(2, "s6"), QVariant(3.5));

    // Space freed: the next save writes both changes once and says nothing.
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("PRAGMA max_page_count = 1000000")), 0);
    click(w().cb_7);
    EXPECT_EQ(dialogs().messages.size(), 1u) << dialogs().messages.back().text.toStdString();
    EXPECT_EQ(committedProductCount(), rows + 1);
    EXPECT_EQ(committedValue(2, "s6"), QVariant(9.9));
    click(w().cb_7);
    EXPECT_EQ(dialogs().messages.size(), 1u) << dialogs().messages.back().text.toStdString();

    // A later change stays the program's own until its commit.
    grid().setItem(rowOf(2), QStringLiteral("s6"), 7.5);
    ASSERT_EQ(grid().update(false), 1);
    EXPECT_EQ(committedValue(2, "s6"), QVariant(9.9));
    ASSERT_EQ(sqlca->commit(), 0);
    EXPECT_EQ(committedValue(2, "s6"), QVariant(7.5));
}

TEST_F(GridCommands, DoubleClickSavesPendingEditsAndRemembersTheRow)
{
    jumpTo(QStringLiteral("3"));
    grid().setItem(3, QStringLiteral("s6"), 77.0);
    ASSERT_TRUE(grid().doubleclicked);
    grid().doubleclicked(10, 10, 3, QStringLiteral("s1"));
    pump();
    EXPECT_EQ(w().iix, 3);
    EXPECT_DOUBLE_EQ(productValue(*idAt(3), QStringLiteral("s6"))->toDouble(), 77.0);
}

} // namespace
} // namespace test
