#pragma once
// The shop folder the program benchmarks run in: the demo layouts and a
// catalogue of as many products as the benchmark asks for; and letting what
// was posted run, as the event loop would between the user's clicks.
#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace bench {

inline QString demoFolder()
{
    for (QString start : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        for (QDir dir(start);;) {
            if (QFile::exists(dir.filePath("demo/psr/d102.psr")))
                return dir.filePath("demo/psr/");
            if (!dir.cdUp())
                break;
        }
    }
    return {};
}

// A shop folder with the demo layouts and a catalogue of `products` labelled products.
inline bool makeShop(const QString& folder, int products)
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
inline void settle()
{
    for (int round = 0; round < 1000 && pf::pendingPosts() > 0; ++round)
        pf::yield();
    pf::yield();
    pf::runtime::flushClosedWindows();
}

// Before the application starts: offscreen, and a runtime folder of the run's
// own for the window-title locks, unless the caller's environment says
// otherwise. The folder lives as long as the returned object.
inline std::unique_ptr<QTemporaryDir> prepareProgramRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto runtimeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tivoma-bench-run-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("TIVOMA_RUNTIME_DIR") && runtimeDir->isValid())
        qputenv("TIVOMA_RUNTIME_DIR", runtimeDir->path().toUtf8());
    return runtimeDir;
}

} // namespace bench
