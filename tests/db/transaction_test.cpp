// The transaction over a real SQLite file.
#include "support/shop_fixture.h"

#include "app/globals.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

using namespace test;

namespace {

// Checks connecting, committing, rolling back and error reporting of pf::Transaction on a real
// database file. Most tests work on sqlca, which the fixture has already connected, and some open
// a second connection to the same file to see how the two affect each other. committedProductCount
// serves as the outside view: it does not include writes that are still open, so comparing it
// before and after a step shows what has really reached the file. Failures are read from the
// return value together with SQLCode and SQLErrText.
class TransactionTest : public ShopFixture {
protected:
    // Only fills in the fields; the caller still has to call connect().
    static void configure(pf::Transaction& t, const QString& file = QStringLiteral("Welkrona.mdb"))
    {
        t.DBMS = QStringLiteral("OLE DB");
        t.DBParm = QStringLiteral("PROVIDER='Microsoft.Jet.OLEDB.4.0',DATASOURCE='%1'").arg(file);
    }
};

} // namespace

TEST_F(TransactionTest, ConnectNeverCreatesAndRefusesWhatIsNotADatabase)
{
    struct Case {
        const char* name;
        QString file;
        std::function<void()> prepare;
        // A part of the expected SQLErrText, enough to tell the causes apart.
        QString errorPart;
    };
    const std::vector<Case> cases = {
        {"missing", "nothing.mdb", [] {}, "找不到数据库文件"},
        {"text file", "notes.mdb",
         [this] {
             QFile f(shopPath("notes.mdb"));
             f.open(QIODevice::WriteOnly);
             f.write("id\tname\r\n1\tcola\r\n");
         },
         "不是可用的数据库"},
        {"folder", "dir.mdb", [this] { QDir().mkpath(shopPath("dir.mdb")); }, "不是可用的数据库"},
        {"no data source", "", [] {}, "DATASOURCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Taken after prepare() and before connect(). For the missing file it is false and must
        // stay false, as SQLite by default creates a file that it cannot find.
        const bool existed = QFileInfo::exists(shopPath(c.file));
        pf::Transaction t;
        configure(t, c.file);
        if (c.file.isEmpty())
            t.DBParm = QStringLiteral("PROVIDER='Microsoft.Jet.OLEDB.4.0'");
        EXPECT_EQ(t.connect(), -1);
        EXPECT_EQ(t.SQLCode, -1);
        EXPECT_TRUE(t.SQLErrText.contains(c.errorPart)) << t.SQLErrText.toStdString();
        EXPECT_FALSE(t.isConnected());
        if (!c.file.isEmpty())
            EXPECT_EQ(QFileInfo::exists(shopPath(c.file)), existed);
    }
}

TEST_F(TransactionTest, ConnectingAgainIsAHarmlessSuccess)
{
    // The fixture has connected already, so this is the second call on an open connection.
    EXPECT_EQ(sqlca->connect(), 0);
    EXPECT_EQ(sqlca->SQLCode, 0);
    EXPECT_TRUE(sqlca->isConnected());
    EXPECT_EQ(QFileInfo(sqlca->dataSourcePath()).fileName(), "Welkrona.mdb");
}

TEST_F(TransactionTest, WritesWaitForCommitUnlessAutoCommit)
{
    const long before = committedProductCount();
    ASSERT_GT(before, 0);
    ASSERT_FALSE(sqlca->autoCommit());
    // The first write opens the transaction by itself; no explicit begin is needed.
    ASSERT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900001, "测试"}), 0);
    EXPECT_TRUE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), before);
    EXPECT_EQ(sqlca->commit(), 0);
    EXPECT_FALSE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), before + 1);

    // Switching AutoCommit on commits what is open, and later writes land at once.
    ASSERT_EQ(sqlca->executeImmediate("DELETE FROM ba001 WHERE id = ?", {900001}), 0);
    // The count goes from before + 1 back to before without a call to commit().
    sqlca->setAutoCommit(true);
    EXPECT_FALSE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), before);
    ASSERT_EQ(sqlca->executeImmediate("DELETE FROM  ba001"), 0);
    EXPECT_EQ(committedProductCount(), 0);
}

TEST_F(TransactionTest, RollbackAndDestructionKeepUncommittedWritesOut)
{
    const long before = committedProductCount();
    ASSERT_EQ(sqlca->executeImmediate("DELETE FROM ba001"), 0);
    EXPECT_EQ(sqlca->rollback(), 0);
    EXPECT_EQ(committedProductCount(), before);
    {
        // The inner block destroys this connection while its delete is still open, and the count
        // after it shows that the delete was dropped. sqlca has rolled back by then, so it holds
        // no lock that would stop this write.
        pf::Transaction other;
        configure(other);
        ASSERT_EQ(other.connect(), 0);
        ASSERT_EQ(other.executeImmediate("DELETE FROM ba001"), 0);
    }
    EXPECT_EQ(committedProductCount(), before);
}

TEST_F(TransactionTest, ValuesAreBoundNeverSpliced)
{
    // Spliced into the statement, the quote would end the string and the rest would drop the
    // table. Bound as a value, it must come back character for character.
    const QString hostile = QStringLiteral("x'); DROP TABLE ba001; --");
    ASSERT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900002, hostile}), 0);
    ASSERT_EQ(sqlca->commit(), 0);
    const auto name = sqlca->selectSingle("SELECT s1 FROM ba001 WHERE id = ?", {900002});
    ASSERT_TRUE(name);
    EXPECT_EQ(name->toString(), hostile);
    EXPECT_GT(committedProductCount(), 0);
}

TEST_F(TransactionTest, SingletonSelectAnswersCodes)
{
    const auto count = sqlca->selectSingle("SELECT count ( ba001.id ) FROM ba001 ");
    ASSERT_TRUE(count);
    EXPECT_EQ(sqlca->SQLCode, 0);
    EXPECT_EQ(count->toLongLong(), committedProductCount());

    // No row and a failed statement both return an empty optional, so SQLCode must be read to tell
    // them apart: 100 for no row, -1 for an error.
    EXPECT_FALSE(sqlca->selectSingle("SELECT s1 FROM ba001 WHERE id = ?", {-5}));
    EXPECT_EQ(sqlca->SQLCode, 100);

    EXPECT_FALSE(sqlca->selectSingle("SELECT nothing FROM nowhere"));
    EXPECT_EQ(sqlca->SQLCode, -1);
    EXPECT_FALSE(sqlca->SQLErrText.isEmpty());
}

TEST_F(TransactionTest, TwoCopiesShareTheFileThroughTheBusyTimeout)
{
    pf::Transaction other;
    configure(other);
    ASSERT_EQ(other.connect(), 0);
    ASSERT_EQ(sqlca->executeImmediate("UPDATE ba001 SET s14 = ? WHERE id = 1", {"甲"}), 0);
    // The other copy reads while this one holds its write open.
    const auto before = other.selectSingle("SELECT s14 FROM ba001 WHERE id = 1");
    EXPECT_EQ(other.SQLCode, 0);
    // A NULL s14 becomes an empty string here. The reader must get the old value, whatever it is,
    // and not the open write.
    EXPECT_NE(before.value_or(QVariant()).toString(), "甲");
    // Must come before the other copy's update: SQLite allows one writer at a time, so that update
    // would otherwise wait for a lock that this thread never releases.
    ASSERT_EQ(sqlca->commit(), 0);
    ASSERT_EQ(other.executeImmediate("UPDATE ba001 SET s14 = ? WHERE id = 1", {"乙"}), 0);
    ASSERT_EQ(other.commit(), 0);
    EXPECT_EQ(sqlca->selectSingle("SELECT s14 FROM ba001 WHERE id = 1").value_or(QVariant()).toString(), "乙");
}

TEST_F(TransactionTest, WritesSqliteRolledBackByItselfAreReportedLostNeverCommitted)
{
    const long before = committedProductCount();
    const auto pages = sqlca->selectSingle(QStringLiteral("PRAGMA page_count"));
    ASSERT_TRUE(pages);
    // Caps the file at its present number of pages, so SQLite reports a full database as soon as
    // an insert needs a new one.
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("PRAGMA max_page_count = %1").arg(pages->toLongLong())), 0);
    ASSERT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900001, "甲"}), 0);
    ASSERT_TRUE(sqlca->inTransaction());
    // The disk fills up: SQLite undoes the whole transaction, the first insert too.
    EXPECT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900002, QString(40000, u'乙')}), -1);
    EXPECT_TRUE(sqlca->SQLErrText.contains("full")) << sqlca->SQLErrText.toStdString();
    EXPECT_FALSE(sqlca->inTransaction());
    // A write after the loss begins a transaction of its own, which the failed commit discards too.
    ASSERT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900003, "丙"}), 0);
    EXPECT_TRUE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), before);
    // The commit must fail although the insert of 900003 succeeded: reporting success would hide
    // that 900001 was lost.
    EXPECT_EQ(sqlca->commit(), -1);
    EXPECT_FALSE(sqlca->inTransaction());
    EXPECT_EQ(committedProductCount(), before);

    // From then on the transaction works as before.
    ASSERT_EQ(sqlca->executeImmediate("INSERT INTO ba001 (id, s1) VALUES (?, ?)", {900004, "丁"}), 0);
    EXPECT_EQ(committedProductCount(), before);
    EXPECT_EQ(sqlca->commit(), 0);
    // Only 900004 is added; 900001, 900002 and 900003 are all gone.
    EXPECT_EQ(committedProductCount(), before + 1);
}

TEST_F(TransactionTest, NativeHandleIsTheOpenConnections)
{
    sqlite3* handle = sqlca->nativeHandle();
    ASSERT_NE(handle, nullptr);
    // SQLite reports the full path, so only its end is compared.
    EXPECT_TRUE(QString::fromUtf8(sqlite3_db_filename(handle, "main")).endsWith("Welkrona.mdb"));
    pf::Transaction unconnected;
    EXPECT_EQ(unconnected.nativeHandle(), nullptr);
}

TEST_F(TransactionTest, LockedDatabaseAtConnectSaysSo)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(shopPath("Welkrona.mdb").toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from using the file, so connect() meets a
    // lock on a database that is itself in order. The message must name the lock and not call the
    // file unusable.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    pf::Transaction t;
    configure(t);
    EXPECT_EQ(t.connect(), -1);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(t.SQLErrText.contains(QStringLiteral("正被其他程序使用"))) << t.SQLErrText.toStdString();
    EXPECT_FALSE(t.SQLErrText.contains(QStringLiteral("不是可用的数据库")));
}

TEST(DemoCatalogue, HoldsValidBarcodesAndLargeIds)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/Welkrona.mdb";
    ASSERT_TRUE(makeCatalogue(file));
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file is an error here and is not created empty.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, s8, s13 FROM ba001", -1, &st, nullptr), SQLITE_OK);
    int rows = 0, above16 = 0, aboveU16 = 0;
    QSet<QString> categories;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        const qint64 id = sqlite3_column_int64(st, 0);
        // The comparison adds 1 or 0. An id such as 70001 counts in both totals, 40000 only in the
        // first.
        above16 += id > 32767;
        aboveU16 += id > 65535;
        const QString code = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // Stops before the digits are read, since the code below indexes up to position 12.
        ASSERT_EQ(code.size(), 13) << id;
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += code[i].digitValue() * (i % 2 ? 3 : 1);
        // The first twelve digits are weighted 1, 3, 1, 3 and so on, and the last one fills the
        // sum up to a multiple of ten. A sum of 57 needs 3; a sum of 60 gives 10 - 0 = 10, which
        // the outer % 10 turns into 0.
        EXPECT_EQ((10 - sum % 10) % 10, code[12].digitValue()) << code.toStdString();
        categories.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_GE(rows, 24);
    EXPECT_GE(above16, 2);
    EXPECT_GE(aboveU16, 1);
    // Each of these must occur at least once; further categories are allowed.
    for (const char* c : {"饮料", "零食", "日化", "粮油", "生鲜"})
        EXPECT_TRUE(categories.contains(QString::fromUtf8(c))) << c;
}
