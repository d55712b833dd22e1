#pragma once
// A real SQLite catalogue in a temporary folder, a connected transaction and a
// data store on the catalogue fixture layout.
#include "model_support.h"
#include "platform/db/transaction.h"
#include "platform/report/data/data_store.h"
#include "support/shop_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace model_test {

class CatalogueData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("Welkrona.mdb");
        ASSERT_TRUE(test::makeCatalogue(file));
        tr.DBParm = QStringLiteral("PROVIDER='Microsoft.Jet.OLEDB.4.0',DATASOURCE='%1'").arg(file);
        ASSERT_EQ(tr.connect(), 0) << tr.SQLErrText.toStdString();
        exec("DELETE FROM ba001");
        layout = loadFixture("catalogue.json");
        store.setLayout(&layout);
        store.setTransaction(&tr);
    }

    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(tr.database());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const auto& v : binds) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void product(qint64 id, const QString& name, double price, const QString& category)
    {
        exec("INSERT INTO ba001 (id, s1, s6, s13) VALUES (?, ?, ?, ?)", {id, name, price, category});
    }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(tr.database());
        q.prepare(sql);
        for (const auto& v : binds) q.addBindValue(v);
        if (!q.exec() || !q.next()) return {};
        return q.value(0);
    }
    long count() { return value("SELECT count(*) FROM ba001").toLongLong(); }
    int col(const char* name) { return store.columnIndex(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    pf::Transaction tr;
    pf::report::Layout layout;
    pf::report::DataStore store;
};

} // namespace model_test
