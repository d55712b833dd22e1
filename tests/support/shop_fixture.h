#pragma once
// A temporary shop folder for each test: a fresh Welkrona.mdb built from the
// demo catalogue, a copy of the demo layouts in psr/, the current directory
// moved into it, the program's globals created with sqlca connected and the
// dialogs replaced by a recorder. Afterwards every window is closed and the
// directory restored.
#include "app/welkrona.h"
#include "dialog_recorder.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace test {

// Run the event loop until nothing posted is waiting (pf::yield, repeatedly).
void pump(int maxRounds = 100);

// Build an SQLite catalogue file from an SQL script (the demo's by default).
bool makeCatalogue(const QString& path, const QString& sqlScript = {});
// The demo shop's sources.
QString sourcePath(const QString& relative);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// A product row for insertProduct; unset fields stay null.
struct Product {
    qint64 id = 0;
    std::optional<QString> name, size, unit, origin, grade;
    std::optional<double> price, memberPrice;
    std::optional<QString> barcode;
    std::optional<double> originalPrice, reducedPrice;
    std::optional<QString> officer, itemNumber, category, remark;
};

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Absolute path of a file in the shop folder.
    QString shopPath(const QString& relative = {}) const;
    // Write psr/report.ini (text as given, UTF-8).
    void writeReportIni(const QString& text);
    // Run the start-up (single-instance test, connect, main01) as the program does.
    void startProgram();

    // Catalogue helpers, through sqlca (committed at once).
    void insertProduct(const Product& p);
    void insertProduct(qint64 id, const QString& name, double price = 1.0,
                       const QString& category = QStringLiteral("饮料"));
    // Many rows in one transaction (fast): ids from firstId, names "<prefix><n>".
    void insertProducts(qint64 firstId, int count, const QString& namePrefix = QStringLiteral("商品"));
    void clearProducts();
    long productCount();
    // The rows of ba001 as another program reading the file sees them: only
    // what is committed. -1 when the file cannot be read.
    long committedProductCount() const;
    std::optional<QVariant> productValue(qint64 id, const QString& column);

    DialogRecorder& dialogs() { return *m_recorder; }

    Welkrona app;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    DialogRecorder* m_recorder = nullptr;
    std::unique_ptr<pf::Dialogs> m_previousDialogs;
};

} // namespace test
