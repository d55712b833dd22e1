// The export of the catalogue grid: 32,767 products written through
// gf_export_data (the save dialog answered at once), side by side with
// `sqlite3 -tabs` on the same rows piped through `iconv` to GB18030. The
// export should stay within twice the time of the pipe; the line printed at
// the end gives the ratio.
#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"
#include "records/gf_export_data.h"
#include "support/bench_shop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kProducts = 32767;
const char* kColumns = "id, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14";

// Answers every save dialog with one path; says every message on stderr.
class AnsweringDialogs : public pf::Dialogs {
public:
    explicit AnsweringDialogs(QString path) : m_path(std::move(path)) {}
    void messageBox(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    pf::Answer askYesNo(const QString&, const QString&) override { return pf::Answer::No; }
    int getFileOpenName(const QString&, QString&, QString&, const QString&, const QString&) override { return 0; }
    int getFileSaveName(const QString&, QString& path, QString& file, const QString&, const QString&) override
    {
        path = m_path;
        file = QFileInfo(m_path).fileName();
        return 1;
    }
    int printSetup() override { return -1; }

private:
    QString m_path;
};

std::map<std::string, double> g_seconds;

void BM_ExportCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString shop = dir.filePath("shop");
    if (!bench::makeShop(shop, kProducts)) {
        state.SkipWithError("cannot build the shop folder");
        return;
    }
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(shop);
    auto previous = pf::setDialogs(std::make_unique<AnsweringDialogs>(dir.filePath("export.txt")));
    Welkrona app;
    app.create();
    app.open(QString());
    bench::settle();
    if (!main01 || main01->dw_1->rowCount() != kProducts) {
        state.SkipWithError("the catalogue grid does not hold every product");
    } else {
        for (auto _ : state) {
            if (gf_export_data(*main01->dw_1) != 1)
                state.SkipWithError("the export failed");
        }
    }
    state.counters["bytes"] = double(QFileInfo(dir.filePath("export.txt")).size());
    for (pf::Window* window : pf::openWindows())
        pf::close(window);
    bench::settle();
    app.destroy();
    pf::setDialogs(std::move(previous));
    QDir::setCurrent(previousDir);
}
BENCHMARK(BM_ExportCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SqliteTabsThroughIconv(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString shop = dir.filePath("shop");
    if (!bench::makeShop(shop, kProducts)) {
        state.SkipWithError("cannot build the shop folder");
        return;
    }
    const QString command = QStringLiteral("sqlite3 -tabs '%1/Welkrona.mdb' 'SELECT %2 FROM ba001 ORDER BY id' "
                                           "| iconv -f UTF-8 -t GB18030 > '%3'")
                                .arg(shop, QLatin1StringView(kColumns), dir.filePath("pipe.txt"));
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}) != 0)
            state.SkipWithError("sqlite3 or iconv is missing");
    }
    state.counters["bytes"] = double(QFileInfo(dir.filePath("pipe.txt")).size());
}
BENCHMARK(BM_SqliteTabsThroughIconv)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0)
                g_seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ours = g_seconds.find("BM_ExportCatalogue");
        const auto pipe = g_seconds.find("BM_SqliteTabsThroughIconv");
        if (ours != g_seconds.end() && pipe != g_seconds.end() && pipe->second > 0)
            std::printf("export / (sqlite3 -tabs | iconv) = %.2f (goal: at most 2)\n", ours->second / pipe->second);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const auto runtimeDir = bench::prepareProgramRun();
    pf::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
