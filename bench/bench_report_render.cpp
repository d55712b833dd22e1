// The report view's painter: a screenful of the catalogue grid painted for
// 100 and for 32,767 rows (the cost must not depend on the row count), the
// label view likewise, and pages per second printed to PDF.
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"

#include <QApplication>
#include "platform/runtime/application.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/bench_shop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using bench::demoFolder;

QString productRows(int count)
{
    QString rows;
    rows.reserve(count * 120);
    for (int i = 1; i <= count; ++i)
        rows += QStringLiteral("%1\t农夫山泉矿泉水%1\t550ml\t瓶\t浙江\t一级\t2.50\t2.00\t6921168509256\t3.00\t1.80\t张三\tA%1\t饮料\t\n").arg(i);
    return rows;
}

struct ViewOn {
    QTemporaryDir dir;
    std::unique_ptr<pf::ReportView> view;

    ViewOn(const QString& layout, int rows)
    {
        for (const QString& file : {layout, QStringLiteral("shop_logo.png")})
            QFile::copy(demoFolder() + file, dir.filePath(file));
        view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
        view->setDataObject(dir.filePath(layout));
        view->importString(productRows(rows));
        view->viewWidget()->resize(1000, 700);
        view->viewWidget()->show();
        view->scrollToRow(std::max(1, rows / 2)); // the middle of the catalogue
    }
};

// Paint one screenful through the widget's own paint event.
void paintScreenful(benchmark::State& state, const QString& layout)
{
    ViewOn on(layout, int(state.range(0)));
    QWidget* viewport = on.view->viewWidget()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        viewport->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = double(on.view->rowCount());
}

void BM_PaintGridScreenful(benchmark::State& state) { paintScreenful(state, "main01.psr"); }
void BM_PaintLabelScreenful(benchmark::State& state) { paintScreenful(state, "d102.psr"); }
BENCHMARK(BM_PaintGridScreenful)->Arg(100)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLabelScreenful)->Arg(100)->Arg(32767)->Unit(benchmark::kMicrosecond);

// Labels of the large label layout, four to a page, printed to a PDF file.
void BM_PrintPagesToPdf(benchmark::State& state)
{
    ViewOn on("d102.psr", int(state.range(0)));
    pf::setPrintToPdf(on.dir.filePath("out.pdf"));
    const double pages = std::ceil(state.range(0) / 4.0);
    for (auto _ : state) {
        if (on.view->print(false) != 1) state.SkipWithError(on.view->lastError().toUtf8().constData());
    }
    pf::setPrintToPdf(QString());
    state.counters["pages/s"] = benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintPagesToPdf)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// The painter alone: 1,000 labels of the large label layout in one print job
// to PDF, against a mainstream label program's batch (522 labels/s).
constexpr int kJobLabels = 1000;
constexpr double kAnchorLabelsPerSecond = 522;
void BM_PrintThousandLabelsOneJob(benchmark::State& state)
{
    ViewOn on("d102.psr", kJobLabels);
    pf::setPrintToPdf(on.dir.filePath("job.pdf"));
    for (auto _ : state) {
        if (on.view->print(false) != 1) state.SkipWithError(on.view->lastError().toUtf8().constData());
    }
    pf::setPrintToPdf(QString());
    state.counters["labels/s"] = benchmark::Counter(double(kJobLabels) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintThousandLabelsOneJob)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The ratio of a screenful's cost at 32,767 rows to its cost at 100, and the
// painter's labels per second against the anchor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
            if (run.benchmark_name().rfind("BM_PrintThousandLabelsOneJob", 0) == 0 && run.real_accumulated_time > 0)
                labelsPerSecond = double(kJobLabels) * double(run.iterations) / run.real_accumulated_time;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* name : {"BM_PaintGridScreenful", "BM_PaintLabelScreenful"}) {
            const auto small = times.find(std::string(name) + "/100");
            const auto large = times.find(std::string(name) + "/32767");
            if (small != times.end() && large != times.end() && small->second > 0)
                std::printf("%s: 32767 rows / 100 rows = %.2f (1.00 = independent of the row count)\n",
                            name, large->second / small->second);
        }
        if (labelsPerSecond > 0)
            std::printf("painter, %d labels in one job: %.0f labels/s = %.2f x the anchor's %.0f (goal >= 2: %s)\n",
                        kJobLabels, labelsPerSecond, labelsPerSecond / kAnchorLabelsPerSecond,
                        kAnchorLabelsPerSecond, labelsPerSecond >= 2 * kAnchorLabelsPerSecond ? "met" : "NOT met");
    }
    std::map<std::string, double> times;
    double labelsPerSecond = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pf::Application app(argc, argv); // the program's own application object
    benchmark::Initialize(&argc, argv);
    std::printf("%s\n", qPrintable(bench::loadLine()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
