#include "shop_fixture.h"

#include "app/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sqlite3.h>

namespace test {

void pump(int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        pf::yield();
        if (pf::pendingPosts() == 0) {
            pf::yield(); // what the last round queued without a post (timers at 0, deferred destruction)
            if (pf::pendingPosts() == 0)
                break;
        }
    }
    pf::runtime::flushClosedWindows();
}

QString sourcePath(const QString& relative)
{
    return QStringLiteral(TIVOMA_SOURCE_DIR) + u'/' + relative;
}

bool makeCatalogue(const QString& path, const QString& sqlScript)
{
    QString script = sqlScript;
    if (script.isEmpty()) {
        QFile file(sourcePath(QStringLiteral("demo/catalogue.sql")));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        script = QString::fromUtf8(file.readAll());
    }
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error);
    if (error) {
        ADD_FAILURE() << "catalogue script: " << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

namespace {
bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else
            ok = QFile::copy(source, target) && ok;
    }
    return ok;
}
} // namespace

void ShopFixture::SetUp()
{
    // First of all: nothing a test does may block on a dialog.
    auto recorder = std::make_unique<DialogRecorder>();
    m_recorder = recorder.get();
    m_previousDialogs = pf::setDialogs(std::move(recorder));

    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tivoma-shop-XXXXXX"));
    ASSERT_TRUE(m_dir->isValid());
    ASSERT_TRUE(makeCatalogue(shopPath(QStringLiteral("Welkrona.mdb"))));
    ASSERT_TRUE(copyFolder(sourcePath(QStringLiteral("demo/psr")), shopPath(QStringLiteral("psr"))));
    m_previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir->path()));

    pf::message() = pf::MessageObject{};
    if (auto* application = pf::Application::instance())
        application->resetEnded();

    app.create();
    sqlca->DBMS = QStringLiteral("OLE DB");
    sqlca->setAutoCommit(false);
    sqlca->DBParm = QStringLiteral("PROVIDER='Microsoft.Jet.OLEDB.4.0',DATASOURCE='Welkrona.mdb'");
    ASSERT_EQ(sqlca->connect(), 0) << sqlca->SQLErrText.toStdString();
}

void ShopFixture::TearDown()
{
    for (pf::Window* w : pf::openWindows())
        pf::close(w);
    pump();
    pf::runtime::flushClosedWindows();
    app.destroy();
    if (m_recorder) {
        pf::setDialogs(std::move(m_previousDialogs));
        m_recorder = nullptr;
    }
    pf::message() = pf::MessageObject{};
    if (auto* application = pf::Application::instance())
        application->resetEnded();
    if (!m_previousDir.isEmpty())
        QDir::setCurrent(m_previousDir);
    if (m_dir) {
        // Files a test made read-only must not keep the folder alive.
        QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_dir.reset();
}

QString ShopFixture::shopPath(const QString& relative) const
{
    return relative.isEmpty() ? m_dir->path() : m_dir->path() + u'/' + relative;
}

void ShopFixture::writeReportIni(const QString& text)
{
    QDir().mkpath(shopPath(QStringLiteral("psr")));
    QFile file(shopPath(QStringLiteral("psr/report.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void ShopFixture::startProgram()
{
    app.open(QString());
    pump();
}

void ShopFixture::insertProduct(const Product& p)
{
    auto v = [](const auto& opt) { return opt ? QVariant(*opt) : QVariant(); };
    const QVariantList binds = {p.id,        v(p.name),          v(p.size),         v(p.unit),
                                v(p.origin), v(p.grade),         v(p.price),        v(p.memberPrice),
                                v(p.barcode), v(p.originalPrice), v(p.reducedPrice), v(p.officer),
                                v(p.itemNumber), v(p.category),   v(p.remark)};
    ASSERT_EQ(sqlca->executeImmediate(
                  QStringLiteral("INSERT INTO ba001 (id, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  binds),
              0)
        << sqlca->SQLErrText.toStdString();
    ASSERT_EQ(sqlca->commit(), 0);
}

void ShopFixture::insertProduct(qint64 id, const QString& name, double price, const QString& category)
{
    Product p;
    p.id = id;
    p.name = name;
    p.price = price;
    p.category = category;
    insertProduct(p);
}

void ShopFixture::insertProducts(qint64 firstId, int count, const QString& namePrefix)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("INSERT INTO ba001 (id, s1, s6, s13) VALUES (?, ?, ?, ?)"),
                                          {firstId + i, namePrefix + QString::number(i), 1.0 + i % 50,
                                           QStringLiteral("零食")}),
                  0)
            << sqlca->SQLErrText.toStdString();
    }
    ASSERT_EQ(sqlca->commit(), 0);
}

void ShopFixture::clearProducts()
{
    ASSERT_EQ(sqlca->executeImmediate(QStringLiteral("DELETE FROM ba001")), 0);
    ASSERT_EQ(sqlca->commit(), 0);
}

long ShopFixture::productCount()
{
    const auto v = sqlca->selectSingle(QStringLiteral("SELECT count(*) FROM ba001"));
    return v ? long(v->toLongLong()) : -1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long ShopFixture::committedProductCount() const
{
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open_v2(shopPath(QStringLiteral("Welkrona.mdb")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // sqlca may hold the write lock meanwhile; wait for it as a reader would.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM ba001", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

std::optional<QVariant> ShopFixture::productValue(qint64 id, const QString& column)
{
    // Column names come from the test itself, never from data.
    static const QStringList allowed = {"id", "s1", "s2", "s3", "s4", "s5", "s6", "s7",
                                        "s8", "s9", "s10", "s11", "s12", "s13", "s14"};
    if (!allowed.contains(column))
        return std::nullopt;
    return sqlca->selectSingle(QStringLiteral("SELECT %1 FROM ba001 WHERE id = ?").arg(column), {id});
}

} // namespace test
