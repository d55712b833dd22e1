// The retrieve's values at the edges, and the queries a layout may not run.
#include "data_fixture.h"

#include <QFile>
#include <cmath>

using namespace pf::report;
using model_test::CatalogueData;

namespace {

// Adds nothing to CatalogueData but a suite name of its own; the store, layout and SQL helpers
// used below are inherited.
class RetrieveEdges : public CatalogueData {};

TEST_F(RetrieveEdges, ValuesKeepTheirExactValueAndType)
{
    // 2^53 + 1 is 9007199254740993, and the nearest doubles are ...992 and ...994. A value that
    // passes through a double on its way in or out comes back changed and fails the comparison.
    const qint64 big = (qint64(1) << 53) + 1; // not a double
    struct Case {
        qint64 id;
        QVariant name;    // s1: text
        QVariant price;   // s6: any storage class
        QVariant category;
    };
    // The first and last characters lie outside the Basic Multilingual Plane: four bytes each in
    // UTF-8, a surrogate pair each in UTF-16. Code that handles only one unit per character would
    // split them.
    const QString fourByte = QString::fromUtf8("\xF0\x9F\x8D\x8E苹果\xF0\xA0\x80\x80");   // 🍎苹果𠀀
    const QString gb18030Only = QString::fromUtf8("\xE4\xB6\xAE\xE3\x91\x87\xE2\x82\xAC"); // 䶮㑇€
    // Null and empty text are separate cases: id 1 has a null category, id -1 an empty one. The
    // prices mix null, integer and real values in the one column s6.
    const Case cases[] = {
        {1, QStringLiteral("null price"), QVariant(), QVariant()},
        {big, QStringLiteral("big id"), big, QStringLiteral("x")},
        {-1, QStringLiteral("minus one"), qint64(-1), QStringLiteral("")},
        {4, fourByte, 1e308, gb18030Only},
        {5, QStringLiteral("café"), 2.5, QStringLiteral("ÿ")},
        {6, QStringLiteral("cents"), 0.07, QStringLiteral("a\tb\nc")},
        {7, QStringLiteral("tiny"), 1e-300, QStringLiteral("饮料")},
    };
    for (const Case& c : cases)
        exec("INSERT INTO ba001 (id, s1, s6, s13) VALUES (?, ?, ?, ?)", {c.id, c.name, c.price, c.category});

    // An assertion, not an expectation, because the loop below reads rows by number and would make
    // no sense with another count.
    ASSERT_EQ(store.retrieve(QVariant("%")), long(std::size(cases))) << store.lastError().toStdString();
    // ORDER BY id: -1 first, the big id last.
    const Case* order[] = {&cases[2], &cases[0], &cases[3], &cases[4], &cases[5], &cases[6], &cases[1]};
    // Store rows count from 1 and the array from 0, so row 7 is checked against order[6], the big
    // id.
    for (long row = 1; row <= long(std::size(order)); ++row) {
        const Case& c = *order[row - 1];
        SCOPED_TRACE(c.name.toString().toStdString());
        const QVariant id = store.item(row, col("id"));
        EXPECT_EQ(id.typeId(), QMetaType::LongLong);
        EXPECT_EQ(id.toLongLong(), c.id);
        EXPECT_EQ(store.item(row, col("s1")).toString(), c.name.toString());
        const QVariant price = store.item(row, col("s6"));
        EXPECT_EQ(price.isNull(), c.price.isNull());
        if (c.price.typeId() == QMetaType::LongLong) EXPECT_EQ(price.toLongLong(), c.price.toLongLong());
        else if (!c.price.isNull()) EXPECT_EQ(price.toDouble(), c.price.toDouble());
        const QVariant category = store.item(row, col("s13"));
        // Null and "" both turn into empty text, so only this check tells them apart.
        EXPECT_EQ(category.isNull(), c.category.isNull());
        EXPECT_EQ(category.toString(), c.category.toString());
    }
}

TEST_F(RetrieveEdges, MalformedUtf8BecomesReplacementCharactersNeverOtherText)
{
    // A stray byte, and a character cut off at the end of the value.
    exec("INSERT INTO ba001 (id, s1, s13) VALUES (1, 'x', CAST(x'41C3FF42E4B8' AS TEXT))");
    ASSERT_EQ(store.retrieve(QVariant("%")), 1);
    // Each bad byte gives a replacement character of its own: C3 FF gives two and the cut-off E4
    // B8 gives two, while 41 and 42 stay A and B. The good text after a bad byte must not be
    // swallowed.
    EXPECT_EQ(store.item(1, col("s13")).toString(), QStringLiteral("A\uFFFD\uFFFDB\uFFFD\uFFFD"));
}

// A layout's query runs only when it is one statement that reads.
TEST_F(RetrieveEdges, QueriesThatWriteAreRefusedAndTheTableStays)
{
    product(1, "可乐", 3.5, "饮料");
    product(2, "雪碧", 3, "饮料");
    store.setSourceName(QStringLiteral("d102.psr"));
    const QString attached = dir.filePath("other.db");
    // Neither the first word nor the presence of result rows is enough to judge a statement: the
    // WITH ends in a DELETE, the UPDATE returns the very columns the layout expects, and the
    // SELECT has a second statement behind it.
    const QString refused[] = {
        "DELETE FROM ba001",
        "DROP TABLE ba001",
        "INSERT INTO ba001 (id, s1) SELECT id + 100, s1 FROM ba001",
        "WITH doomed AS (SELECT id FROM ba001) DELETE FROM ba001 WHERE id IN (SELECT id FROM doomed)",
        "SELECT id, s1, s6, s13 FROM ba001 WHERE s1 LIKE :name; DELETE FROM ba001",
        "UPDATE ba001 SET s1 = 'x' RETURNING id, s1, s6, s13",
        "PRAGMA writable_schema = 1",
        "ATTACH '" + attached + "' AS other",
        "COMMIT",
        "CREATE TEMP TABLE t AS SELECT * FROM ba001",
    };
    for (const QString& sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        layout.table.retrieve = sql;
        EXPECT_EQ(store.retrieve(QVariant("%")), -1);
        EXPECT_TRUE(store.lastError().contains(QStringLiteral("d102.psr"))) << store.lastError().toStdString();
        EXPECT_EQ(count(), 2);
        // The row count alone would miss the UPDATE, which keeps both rows but would turn this
        // name into 'x'.
        EXPECT_EQ(value("SELECT s1 FROM ba001 WHERE id = 1").toString(), QStringLiteral("可乐"));
    }
    // ATTACH can create a database file, so a refusal must also leave nothing on disk.
    EXPECT_FALSE(QFile::exists(attached));

    // Reading queries still run: a CTE, a trailing semicolon and comment.
    layout.table.retrieve = "WITH c AS (SELECT * FROM ba001) SELECT id, s1, s6, s13 FROM c WHERE s1 LIKE :name; -- all";
    // Text after the semicolon that is only a comment does not count as a second statement.
    EXPECT_EQ(store.retrieve(QVariant("%")), 2) << store.lastError().toStdString();
}

TEST_F(RetrieveEdges, AMissingTableOrColumnIsAnError)
{
    // With a row in the table, the zero row count below comes from the failure and not from an
    // empty table.
    product(1, "可乐", 3.5, "饮料");
    for (const char* sql : {"SELECT id, s1, s6, nothere FROM ba001 WHERE s1 LIKE :name",
                            "SELECT id FROM gone WHERE id LIKE :name"}) {
        layout.table.retrieve = QString::fromLatin1(sql);
        EXPECT_EQ(store.retrieve(QVariant("%")), -1);
        EXPECT_FALSE(store.lastError().isEmpty());
        EXPECT_EQ(store.rowCount(), 0);
    }
}

} // namespace
