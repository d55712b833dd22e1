// The batch print of the large label window: a run of 1,000 labels of the demo
// layout d102, one print job per label, while main01's catalogue grid steps
// on, on a catalogue of 1,200 and of 32,767 products, through the real windows
// on a real X display (the screen's repaints are part of the cost). The same
// run goes once to a PDF file and once to a queue of a print server of the
// benchmark's own, whole run against whole run: from the click on "批打" to
// the last job taken (the file written, the server's acceptance). The queue
// throws its jobs away without a program of its own, so that the server's
// side costs little beside the program's. Prints the labels per second to
// the file and the ratio of the two runs, each against its goal, and whether
// the last label of each run to the file decodes.
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "labels/single/w_102.h"
#include "platform/runtime/application.h"
#include "platform/runtime/window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/bench_display.h"
#include "support/bench_shop.h"
#include "support/print_server.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int kLabels = 1000;
constexpr double kGoalLabelsPerSecond = 200;
constexpr double kGoalCupsOverFile = 1.3;
const QString kBarcode = QStringLiteral("6921168509256");
const QString kQueue = QStringLiteral("TivomaBench");

test::PrintServer* g_server = nullptr;
QTemporaryDir* g_samplesDir = nullptr;
QStringList g_samples;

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

using bench::makeShop;
using bench::settle;

enum Target { ToFile, ToCups };

void runBatch(benchmark::State& state, Target target)
{
    if (target == ToCups && !g_server) {
        state.SkipWithError("no print server of our own (cupsd missing)");
        return;
    }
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
    if (target == ToFile) {
        pf::setPrintToPdf(dir.filePath("labels.pdf"));
    } else {
        pf::setPrintToPdf(QString());
        pf::printer().setPrinterName(kQueue);
    }
    const int jobsBefore = target == ToCups ? g_server->jobsTaken() : 0;

    for (auto _ : state) {
        state.PauseTiming();
        main01->dw_1->scrollToRow(1);
        const pf::OptNumber id = main01->dw_1->getItemNumber(1, "id");
        pf::openWithParm(w_102, QString::number(qint64(*id)), main01.data());
        settle();
        w_102->sle_2->setText(QString::number(kLabels));
        state.ResumeTiming();

        w_102->controlNamed<pf::CommandButton>(QStringLiteral("cb_5"))->click(); // "批打"
        settle();
    }
    if (main01->dw_1->getRow() != kLabels) state.SkipWithError("the run did not step through every label");

    if (target == ToCups) {
        // Every label reached the printer.
        g_server->waitUntilIdle(120000);
        if (g_server->jobsTaken() - jobsBefore != kLabels * int(state.iterations()))
            state.SkipWithError("the server did not receive a job per label");
    } else {
        // The file holds the run's last label.
        const QString sample = QStringLiteral("%1/sample-%2.pdf").arg(g_samplesDir->path()).arg(g_samples.size());
        if (QFile::copy(dir.filePath("labels.pdf"), sample)) g_samples << sample;
    }
    state.counters["products"] = double(state.range(0));
    state.counters["target"] = target;

    pf::setPrintToPdf(QString());
    for (pf::Window* window : pf::openWindows())
        pf::close(window);
    settle();
    app.destroy();
    QDir::setCurrent(previousDir);
}

// The two runs alternate, a few rounds of each catalogue, so that a change of
// the machine's load falls on both; each is judged by its median.
constexpr int kRounds = 3;
void registerRuns()
{
    for (int round = 0; round < kRounds; ++round)
        for (int products : {1200, 32767})
            for (Target target : {ToFile, ToCups})
                benchmark::RegisterBenchmark(target == ToFile ? "BM_BatchToFile" : "BM_BatchToCups",
                                             [target](benchmark::State& state) { runBatch(state, target); })
                    ->Arg(products)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->UseRealTime();
}

// The whole runs side by side: labels per second to the file and the ratio
// of the run to the print server over the same run to the file, per catalogue.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto products = run.counters.find("products"), target = run.counters.find("target");
            if (run.error_occurred || products == run.counters.end() || target == run.counters.end()) continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            m_seconds[int(products->second.value)][int(target->second.value)].push_back(seconds);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto& [products, seconds] : m_seconds) {
            if (!seconds.count(ToFile)) continue;
            const double toFile = bench::median(seconds[ToFile]);
            std::printf("labels/s to file = %.1f (goal: at least %.0f) [%d products, median of %d]\n",
                        kLabels / toFile, kGoalLabelsPerSecond, products, int(seconds[ToFile].size()));
            if (seconds.count(ToCups))
                std::printf("batch to CUPS / batch to file = %.2f (goal: at most %.1f) [%d products]\n",
                            bench::median(seconds[ToCups]) / toFile, kGoalCupsOverFile, products);
        }
    }

private:
    std::map<int, std::map<int, std::vector<double>>> m_seconds;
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
    // The print server is started before the application asks for printers.
    test::PrintServer server;
    if (const QString why = server.start(); why.isEmpty() && server.addQueue(kQueue, {}, "file:/dev/null"))
        g_server = &server;
    else
        std::printf("no print server of our own: %s\n", qPrintable(why));
    QTemporaryDir samples;
    g_samplesDir = &samples;
    pf::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerRuns();
    RatioReporter reporter;
    std::printf("%s\n", qPrintable(bench::loadLine()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%s\n", qPrintable(bench::loadLine()));
    if (!g_samples.isEmpty()) {
        const int decoded = decodedSamples(g_samples);
        if (decoded >= 0)
            std::printf("barcodes: %d of %d sampled labels decode to %s\n", decoded, int(g_samples.size()),
                        qPrintable(kBarcode));
        else
            std::printf("barcodes: not checked (pdftoppm or zbarimg missing)\n");
        if (const int fonts = embeddedFonts(g_samples.first()); fonts >= 0)
            std::printf("fonts embedded per label job: %d\n", fonts);
        std::printf("bytes per label job: %lld\n", qint64(QFileInfo(g_samples.first()).size()));
    }
    benchmark::Shutdown();
    g_server = nullptr;
    return 0;
}
