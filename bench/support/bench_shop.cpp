#include "support/bench_shop.h"

#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <stdlib.h>

namespace bench {

QString sourceFile(const QString& relative)
{
    for (const QString& start : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        for (QDir dir(start);;) {
            if (QFile::exists(dir.filePath(relative)))
                return dir.filePath(relative);
            if (!dir.cdUp())
                break;
        }
    }
    return {};
}

QString demoFolder()
{
    const QString layout = sourceFile(QStringLiteral("demo/psr/d102.psr"));
    return layout.isEmpty() ? QString() : QFileInfo(layout).path() + u'/';
}

// A shop folder with the demo layouts and a catalogue of `products` labelled products.
bool makeShop(const QString& folder, int products)
{
    QDir().mkpath(folder + "/psr");
    const QDir demo(demoFolder());
    for (const QString& file : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(file), folder + "/psr/" + file);

    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-shop");
        db.setDatabaseName(folder + "/Welkrona.mdb");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec("CREATE TABLE ba001 (id INTEGER PRIMARY KEY, s1 TEXT, s2 TEXT, s3 TEXT, s4 TEXT, "
                        "s5 TEXT, s6 NUMERIC, s7 NUMERIC, s8 TEXT, s9 NUMERIC, s10 NUMERIC, s11 TEXT, "
                        "s12 TEXT, s13 TEXT, s14 TEXT)");
            db.transaction();
            q.prepare("INSERT INTO ba001 VALUES (?, ?, '550ml', '瓶', '浙江杭州', '一级', ?, ?, "
                      "'6921168509256', ?, ?, '张丽', ?, '饮料', NULL)");
            for (int i = 1; ok && i <= products; ++i) {
                q.addBindValue(i);
                q.addBindValue(QStringLiteral("农夫山泉矿泉水%1").arg(i));
                q.addBindValue(2.5 + i % 7);
                q.addBindValue(2.0 + i % 7);
                q.addBindValue(3.0 + i % 7);
                q.addBindValue(1.8 + i % 7);
                q.addBindValue(QStringLiteral("A%1").arg(i));
                ok = q.exec();
            }
            ok = db.commit() && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-shop");
    return ok;
}

// Let everything posted run, as the event loop would between the user's clicks.
std::unique_ptr<QTemporaryDir> prepareProgramRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto runtimeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tivoma-bench-run-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("TIVOMA_RUNTIME_DIR") && runtimeDir->isValid())
        qputenv("TIVOMA_RUNTIME_DIR", runtimeDir->path().toUtf8());
    return runtimeDir;
}

void settle()
{
    for (int round = 0; round < 1000 && pf::pendingPosts() > 0; ++round)
        pf::yield();
    pf::yield();
    pf::runtime::flushClosedWindows();
}

QString loadLine()
{
    double load[1] = {0};
    if (getloadavg(load, 1) != 1) return QStringLiteral("load average unknown");
    return QStringLiteral("load average %1 (quiet is below 1)").arg(load[0], 0, 'f', 2);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
