// The batch print of the large label window: a run of 1,000 labels of the demo
// layout d102, one print job per label to PDF, while main01's catalogue grid
// steps on, on a catalogue of 1,200 and of 32,767 products, through the real
// windows on a real X display (the screen's repaints are part of the cost).
// Reports labels per second against the goal, the share of the time spent
// outside rendering (stepping the grid, retrieving, repainting, yielding),
// and whether sampled labels' barcodes decode.
#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "labels/print/label_print.h"
#include "labels/single/w_102.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include "support/bench_display.h"
#include "support/bench_shop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kLabels = 1000;
constexpr double kGoalLabelsPerSecond = 80;
constexpr int kSampleEvery = 100;           // labels whose PDF is kept for decoding
const QString kBarcode = QStringLiteral("6921168509256");

// How many of the sampled label files hold a barcode that decodes to the
// product's; -1 when the tools to check are not installed.
int decodedSamples(const QStringList& pdfs)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("zbarimg").isEmpty())
        return -1;
    int decoded = 0;
    for (const QString& pdf : pdfs) {
        QProcess::execute("pdftoppm", {"-r", "300", "-singlefile", "-png", pdf, pdf});
        QProcess zbar;
        zbar.start("zbarimg", {"--quiet", "--raw", pdf + ".png"});
        zbar.waitForFinished(30000);
        if (QString::fromUtf8(zbar.readAllStandardOutput()).contains(kBarcode)) ++decoded;
    }
    return decoded;
}

// The fonts embedded into one label's job: each costs the PDF writer a fixed
// share of the job, whatever few glyphs the label takes from it; -1 when
// pdffonts is not installed.
int embeddedFonts(const QString& pdf)
{
    if (QStandardPaths::findExecutable("pdffonts").isEmpty()) return -1;
    QProcess list;
    list.start("pdffonts", {pdf});
    list.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return int(std::max<qsizetype>(0, lines.size() - 2)); // below the two heading lines
}

int g_sampled = 0, g_decoded = 0, g_fonts = -1;

using bench::makeShop;
using bench::settle;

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
    QStringList samples;
    for (auto _ : state) {
        state.PauseTiming();
        main01->dw_1->scrollToRow(1);
        const pf::OptNumber id = main01->dw_1->getItemNumber(1, "id");
        pf::openWithParm(w_102, QString::number(qint64(*id)), main01.data());
        settle();
        w_102->sle_2->setText(QString::number(kLabels));
        // Time each print on its own: that is the rendering.
        QPointer<W102> w = w_102;
        const QString pdf = dir.filePath("labels.pdf");
        w->printButton->clicked = [w, &renderSeconds, &printed, &samples, pdf] {
            // A sampled label's job goes to a file of its own: the jobs of a
            // run reach their file when the run hands them out, not at once.
            const bool sampled = ++printed % kSampleEvery == 1;
            if (sampled) {
                samples << pdf + QString::number(printed) + ".pdf";
                pf::setPrintToPdf(samples.last());
            }
            const auto start = std::chrono::steady_clock::now();
            labels::printLabel(*w);
            renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (sampled) pf::setPrintToPdf(pdf);
        };
        state.ResumeTiming();

        w->controlNamed<pf::CommandButton>(QStringLiteral("cb_5"))->click();   // "批打"
        settle();
    }
    if (printed != long(kLabels) * long(state.iterations()))
        state.SkipWithError("the run did not print every label");

    if (!samples.isEmpty()) g_fonts = embeddedFonts(samples.first());
    const int decoded = decodedSamples(samples);
    // TIVOMA_BENCH_KEEP names a folder that keeps the sampled labels, to
    // compare the print of two builds.
    if (const QString keep = qEnvironmentVariable("TIVOMA_BENCH_KEEP"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        for (const QString& pdf : samples)
            QFile::copy(pdf, keep + '/' + QString::number(state.range(0)) + '-' + QFileInfo(pdf).fileName());
    }
    if (decoded >= 0) {
        g_sampled += int(samples.size());
        g_decoded += decoded;
    }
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
            {
                const double rate = double(kLabels) * run.iterations / total;
                std::printf("%s: %.1f labels/s (goal >= %.0f: %s), %.1f%% of the time outside rendering\n",
                            run.benchmark_name().c_str(), rate, kGoalLabelsPerSecond,
                            rate >= kGoalLabelsPerSecond ? "met" : "NOT met",
                            100.0 * (total - render->second.value) / total);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::XDisplay display;
    if (!display.start())
        return 0;
    QTemporaryDir runtimeDir(QDir::tempPath() + QStringLiteral("/tivoma-bench-run-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("TIVOMA_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("TIVOMA_RUNTIME_DIR", runtimeDir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("TIVOMA_DIALOGS_TO_STDERR"))
        qputenv("TIVOMA_DIALOGS_TO_STDERR", "1");
    pf::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    std::printf("%s\n", qPrintable(bench::loadLine()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_sampled > 0)
        std::printf("barcodes: %d of %d sampled labels decode to %s\n", g_decoded, g_sampled, qPrintable(kBarcode));
    else
        std::printf("barcodes: not checked (pdftoppm or zbarimg missing)\n");
    if (g_fonts >= 0)
        std::printf("fonts embedded per label job: %d\n", g_fonts);
    benchmark::Shutdown();
    return 0;
}
