// A layout's query that would write is refused, and a retrieve that fails says
// so once, with the reason, instead of leaving an empty grid without a word.
#include "support/shop_fixture.h"

#include "app/globals.h"
#include "catalogue/main01.h"
#include "platform/runtime/window.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace test;

namespace {

class RetrieveFailure : public ShopFixture {
protected:
    void setQuery(const QString& layoutFile, const QString& sql)
    {
        QFile file(shopPath("psr/" + layoutFile));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject table = doc.value("table").toObject();
        table.insert("retrieve", sql);
        doc.insert("table", table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(doc).toJson());
    }
    std::vector<ShownMessage> failures()
    {
        std::vector<ShownMessage> shown;
        for (const ShownMessage& m : dialogs().messages)
            if (m.text.startsWith(QStringLiteral("读取数据失败："))) shown.push_back(m);
        return shown;
    }
};

TEST_F(RetrieveFailure, AWritingQueryInTheMainLayoutIsRefusedAndTheCatalogueStays)
{
    const long before = productCount();
    ASSERT_GT(before, 0);
    setQuery("main01.psr", "DELETE FROM ba001");
    startProgram();
    const auto shown = failures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("main01.psr")) << shown[0].text.toStdString();
    EXPECT_EQ(committedProductCount(), before);
    EXPECT_EQ(productCount(), before);
}

TEST_F(RetrieveFailure, AMissingTableOrColumnIsShownOnceWithTheReason)
{
    startProgram();
    const char* queries[][2] = {
        {"SELECT id, s1 FROM nosuchtable WHERE s1 LIKE :a_name", "nosuchtable"},
        {"SELECT id, nosuchcolumn FROM ba001 WHERE s1 LIKE :a_name", "nosuchcolumn"},
    };
    for (const auto& [sql, reason] : queries) {
        SCOPED_TRACE(sql);
        dialogs().messages.clear();
        setQuery("main01.psr", QString::fromLatin1(sql));
        ASSERT_TRUE(main01);
        main01->dw_1->setDataObject(shopPath("psr/main01.psr"));
        main01->dw_1->retrieve(QStringLiteral("%"));
        const auto shown = failures();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(QString::fromLatin1(reason))) << shown[0].text.toStdString();
        EXPECT_EQ(main01->dw_1->rowCount(), 0);
    }
}

TEST_F(RetrieveFailure, ADroppingQueryInALabelLayoutLeavesTheTable)
{
    startProgram();
    const long before = productCount();
    setQuery("d102.psr", "DROP TABLE ba001");
    main01->cb_1->click(); // "大标"
    pump();
    const auto shown = failures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("d102.psr")) << shown[0].text.toStdString();
    EXPECT_EQ(productCount(), before);
}

TEST_F(RetrieveFailure, ADamagedCatalogueIsShownNotAnEmptyGrid)
{
    clearProducts();
    insertProducts(1, 3000);
    // Overwrite the file's last page (the end of the table) and bump the
    // change counter, so that the open connection reads the damage too.
    QFile file(shopPath("Welkrona.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const int pageSize = (quint8(header[16]) << 8 | quint8(header[17])) == 1 ? 65536
                                                                             : (quint8(header[16]) << 8 | quint8(header[17]));
    ASSERT_GT(file.size(), 8 * pageSize);
    file.seek(file.size() - pageSize);
    file.write(QByteArray(pageSize, '\xff'));
    QByteArray counter = header.mid(24, 4);
    counter[3] = char(counter[3] + 1);
    file.seek(24);
    file.write(counter);
    file.close();

    startProgram();
    const auto shown = failures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("提示信息"));
}

} // namespace
