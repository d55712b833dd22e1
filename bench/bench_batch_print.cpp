// The batch print of the large label window: a run of 1,000 labels of the demo
// layout d102 printed to PDF while main01's catalogue grid steps on, on a
// catalogue of 1,200 and of 32,767 products. Reports labels per second and
// the share of the time spent outside rendering (stepping the grid,
// retrieving, yielding); neither may grow with the catalogue's size.
#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "labels/print/label_print.h"
#include "labels/single/w_102.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"
#include "bench_shop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using bench::makeShop;
using bench::settle;

constexpr int kLabels = 1000;

void BM_BatchPrintToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString shop = dir.filePath("shop");
    if (!makeShop(shop, int(state.range(0)))) {
        state.SkipWithError("cannot build the shop folder");
        return;
    }
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(shop);
    Welkrona app;
    app.create();
    app.open(QString());
    settle();
    pf::setPrintToPdf(dir.filePath("labels.pdf"));

    double renderSeconds = 0;
    long printed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        main01->dw_1->scrollToRow(1);
        const pf::OptNumber id = main01->dw_1->getItemNumber(1, "id");
        pf::openWithParm(w_102, QString::number(qint64(*id)), main01.data());
        settle();
        w_102->sle_2->setText(QString::number(kLabels));
        // Time each print on its own: that is the rendering.
        QPointer<W102> w = w_102;
        w->printButton->clicked = [w, &renderSeconds, &printed] {
            const auto start = std::chrono::steady_clock::now();
            labels::printLabel(*w);
            renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++printed;
        };
        state.ResumeTiming();

        w->controlNamed<pf::CommandButton>(QStringLiteral("cb_5"))->click();   // "批打"
        settle();
    }
    if (printed != long(kLabels) * long(state.iterations()))
        state.SkipWithError("the run did not print every label");

    state.counters["render_s"] = renderSeconds;
    state.counters["products"] = double(state.range(0));

    pf::setPrintToPdf(QString());
    for (pf::Window* window : pf::openWindows())
        pf::close(window);
    settle();
    app.destroy();
    QDir::setCurrent(previousDir);
}
BENCHMARK(BM_BatchPrintToPdf)->Arg(1200)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Prints the share of each run's time that went on stepping, retrieving and
// yielding rather than on rendering the labels.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double total = run.real_accumulated_time;
            const auto render = run.counters.find("render_s");
            if (total > 0 && render != run.counters.end())
                std::printf("%s: %.0f labels/s, %.1f%% of the time outside rendering\n",
                            run.benchmark_name().c_str(), double(kLabels) * run.iterations / total,
                            100.0 * (total - render->second.value) / total);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    const auto runtimeDir = bench::prepareProgramRun();
    if (qEnvironmentVariableIsEmpty("TIVOMA_DIALOGS_TO_STDERR"))
        qputenv("TIVOMA_DIALOGS_TO_STDERR", "1");
    pf::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
