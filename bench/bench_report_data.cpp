// The report view's rows on a catalogue of 32,767 products: retrieve against a
// bare loop over the same query with SQLite's C API (the floor any retrieve
// stands on), the filter against the retrieve, and the memory the rows take
// against their size as text.
#include "platform/db/transaction.h"
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"

#include "support/bench_goal.h"
#include "support/bench_shop.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace pf::report;

namespace {

constexpr int kProducts = 32767;
const QString kQuery = QStringLiteral(
    "SELECT id, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14 FROM ba001 WHERE s1 LIKE :name ORDER BY id");
const QString kFilter = QStringLiteral("pos(s13,'饮料')>0");

struct Catalogue {
    QTemporaryDir dir;
    pf::Transaction transaction;
    Layout layout;
    qint64 textBytes = 0; // the rows as TAB-separated UTF-8 text

    Catalogue()
    {
        const QString path = dir.filePath("Welkrona.mdb");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-build");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec("CREATE TABLE ba001 (id INTEGER PRIMARY KEY, s1 TEXT, s2 TEXT, s3 TEXT, s4 TEXT, s5 TEXT,"
                   " s6 NUMERIC, s7 NUMERIC, s8 TEXT, s9 NUMERIC, s10 NUMERIC, s11 TEXT, s12 TEXT, s13 TEXT, s14 TEXT)");
            db.transaction();
            q.prepare("INSERT INTO ba001 VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            const QStringList names = {"可口可乐", "百事可乐", "康师傅红烧牛肉面", "农夫山泉", "乐事薯片", "旺旺雪饼", "蓝月亮洗衣液"};
            const QStringList categories = {"饮料", "零食", "日用品", "方便食品", "饮料类"};
            for (int id = 1; id <= kProducts; ++id) {
                const double price = (id * 37 % 99999) / 100.0;
                const QVariantList row = {id, names[id % names.size()] + QString::number(id), QStringLiteral("500ml"),
                                          QStringLiteral("瓶"), QStringLiteral("广东"), QStringLiteral("一级"), price,
                                          price * 0.9, QStringLiteral("69%1").arg(id, 11, 10, QChar(u'0')), price + 1,
                                          price - 0.5, QStringLiteral("张三"), QStringLiteral("HH%1").arg(id, 6, 10, QChar(u'0')),
                                          categories[id % categories.size()], id % 3 ? QVariant() : QVariant("备注")};
                QByteArray line;
                for (const QVariant& v : row) {
                    q.addBindValue(v);
                    line += (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString()).toUtf8() + '\t';
                }
                textBytes += line.size() + 1; // and the line end
                q.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase("bench-build");
        transaction.DBParm = QStringLiteral("DATASOURCE='%1'").arg(path);
        transaction.connect();

        const char* names[] = {"id", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14"};
        for (const char* name : names) {
            TableColumn c;
            c.name = QString::fromLatin1(name);
            c.dbName = "ba001." + c.name;
            c.updatable = true;
            c.key = c.name == "id";
            const bool numeric = c.name == "id" || c.name == "s6" || c.name == "s7" || c.name == "s9" || c.name == "s10";
            c.type = c.name == "id" ? ColumnType::Long : numeric ? ColumnType::Decimal : ColumnType::Char;
            c.length = numeric ? 2 : 60;
            layout.table.columns.append(c);
        }
        layout.table.retrieve = kQuery;
        layout.table.arguments = {{"name", ArgumentType::String}};
        layout.table.updateTable = "ba001";
    }
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

// The floor: the same query stepped with SQLite's C API on the same
// connection, every value read once in its own storage class.
long bareLoop(Catalogue& c)
{
    sqlite3* db = c.transaction.nativeHandle();
    const QByteArray sql = QString(kQuery).replace(":name", "?").toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    sqlite3_bind_text(st, 1, "%", 1, SQLITE_STATIC);
    long rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

void BM_BareQueryLoop(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(bareLoop(catalogue()));
}
BENCHMARK(BM_BareQueryLoop)->Unit(benchmark::kMillisecond);

void BM_Retrieve(benchmark::State& state)
{
    DataStore store;
    store.setLayout(&catalogue().layout);
    store.setTransaction(&catalogue().transaction);
    for (auto _ : state) benchmark::DoNotOptimize(store.retrieve(QVariant("%")));
}
BENCHMARK(BM_Retrieve)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state)
{
    DataStore store;
    store.setLayout(&catalogue().layout);
    store.setTransaction(&catalogue().transaction);
    store.retrieve(QVariant("%"));
    store.setFilter(kFilter);
    for (auto _ : state) benchmark::DoNotOptimize(store.filter());
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

template <class F>
double bestSeconds(F&& f, int runs = 7)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void printRatios()
{
    Catalogue& c = catalogue();
    DataStore store;
    store.setLayout(&c.layout);
    store.setTransaction(&c.transaction);
    // Alternate the two so that a busy machine slows both alike; medians.
    std::vector<double> bares, retrieves;
    for (int round = 0; round < 11; ++round) {
        bares.push_back(bestSeconds([&] { bareLoop(c); }, 1));
        retrieves.push_back(bestSeconds([&] { store.retrieve(QVariant("%")); }, 1));
    }
    std::sort(bares.begin(), bares.end());
    std::sort(retrieves.begin(), retrieves.end());
    const double bare = bares[bares.size() / 2], retrieve = retrieves[retrieves.size() / 2];
    store.setFilter(kFilter);
    const double filter = bestSeconds([&] { store.filter(); });
    store.setFilter(QString());
    store.filter();

    DataStore measured;
    measured.setLayout(&c.layout);
    measured.setTransaction(&c.transaction);
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    const long rows = measured.retrieve(QVariant("%"));
    const size_t after = mallinfo2().uordblks;
    const double held = double(measured.memoryUsage());

    std::printf("\nreport data on %ld products (%lld bytes as text); %s\n", rows, static_cast<long long>(c.textBytes),
                qPrintable(bench::loadLine()));
    bench::printAgainstGoal(QStringLiteral("retrieve / bare C-API loop, %1 ms vs %2 ms")
                                .arg(retrieve * 1e3, 0, 'f', 1)
                                .arg(bare * 1e3, 0, 'f', 1),
                            retrieve / bare, bench::atMost(1.5));
    bench::printAgainstGoal(QStringLiteral("filter / retrieve, %1 ms").arg(filter * 1e3, 0, 'f', 1), filter / retrieve,
                            bench::below(1));
    bench::printAgainstGoal(QStringLiteral("row memory / text size, %1 bytes held, %2 allocated")
                                .arg(held, 0, 'f', 0)
                                .arg(double(after - before), 0, 'f', 0),
                            held / double(c.textBytes), bench::atMost(2));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchmark::Shutdown();
    return 0;
}
