// The batch print of the large label window: a run of 1,000 labels of the demo
// layout d102, one print job per label, while main01's catalogue grid steps
// on, on a catalogue of 1,200 and of 32,767 products, each product with its
// own name, prices and barcode, on a real X display (the screen's repaints
// are part of the cost). In this process, through the program's windows, the
// same run goes once to a PDF file and once to a queue of a print server of
// the benchmark's own, whole run against whole run: from the click on "批打"
// to the last job taken (the file written, the server's acceptance). The
// queue throws its jobs away without a program of its own, so that the
// server's side costs little beside the program's. And as the user meets
// it: the real program started in the shop, the label window opened and the
// count box filled with clicks and keys, from a real click on "批打" to the
// last label's job in the PDF file.
// Prints the labels per second to the file, the ratio of the two runs in
// this process, and that of the real program's run to the run to the file in
// this process, each against its goal where it has one; and whether the
// last label of each run to the file decodes to its own product's barcode.
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "labels/single/w_102.h"
#include "platform/print/printer_settings.h"
#include "platform/runtime/application.h"
#include "platform/runtime/window.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include "support/bench_display.h"
#include "support/bench_goal.h"
#include "support/bench_shop.h"
#include "support/pdf_reader.h"
#include "support/print_server.h"
#include "support/x_clicks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLabels = 1000;
constexpr double kGoalLabelsPerSecond = 200;
constexpr double kGoalCupsOverFile = 1.3;
const QString kQueue = QStringLiteral("TivomaBench");
const QString kMainTitle = QStringLiteral("^Tivoma1\\.39R1");
const QString kLabelTitle = QStringLiteral("d102$");

test::PrintServer* g_server = nullptr;
QTemporaryDir* g_samplesDir = nullptr;

// The last label of a run to the file, and the product it must show.
struct Sample {
    QString pdf;
    qint64 product = 0;
    QString run;
};
std::vector<Sample> g_samples;

void keepSample(const QString& pdf, qint64 product, const QString& run)
{
    const QString copy = QStringLiteral("%1/sample-%2.pdf").arg(g_samplesDir->path()).arg(g_samples.size() + 1);
    if (QFile::copy(pdf, copy)) g_samples.push_back({copy, product, run});
}

// Where the user clicks, in window units: the centre of a control.
struct Spot {
    int x = 0, y = 0;
};
Spot centreOf(const pf::Control& c) { return {c.x() + c.width() / 2, c.y() + c.height() / 2}; }

// main01's "大标", and the large label window's count box and "批打", where
// the windows place them.
struct Spots {
    Spot largeLabel, count, batch;
};
Spots g_spots;

Spots spotsOfTheWindows()
{
    Main01 catalogue;
    catalogue.setUpWidget(nullptr);
    catalogue.create();
    W102 label;
    label.setUpWidget(nullptr);
    label.create();
    return {centreOf(*catalogue.cb_1), centreOf(*label.sle_2),
            centreOf(*label.controlNamed<pf::CommandButton>(QStringLiteral("cb_5")))};
}

// Counts the jobs written to one file: each is written whole and closed, so
// every close after writing is one job in place. The opens are watched too:
// the kernel folds a close into the one before it while neither was read,
// but never across the open between them.
class JobsWritten {
public:
    explicit JobsWritten(const QString& file) : m_name(QFileInfo(file).fileName().toLocal8Bit())
    {
        m_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFileInfo(file).absolutePath().toLocal8Bit().constData(),
                                           IN_OPEN | IN_CLOSE_WRITE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~JobsWritten()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    JobsWritten(const JobsWritten&) = delete;
    JobsWritten& operator=(const JobsWritten&) = delete;

    bool watching() const { return m_fd >= 0; }
    // Reads what was written until `jobs` are in place or `ms` have passed
    // without; the count so far. A lost event count is -1.
    int waitFor(int jobs, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (m_count >= 0 && m_count < jobs && !deadline.hasExpired()) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime()))) <= 0) continue;
            alignas(inotify_event) char buffer[64 * 1024];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW) m_count = -1;
                else if (m_count >= 0 && (event->mask & IN_CLOSE_WRITE) && event->len > 0 && m_name == event->name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

using bench::makeShop;
using bench::settle;

enum Target { ToFile, ToCups, RealWindow };

// The rounds start their runs on other rows, so that each round's last label
// is another product's; a catalogue of 1,200 still holds each run's 1,000.
constexpr int kRounds = 3;
constexpr long kRowsBetweenRounds = 100;

void runBatch(benchmark::State& state, Target target, int round)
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
    const QString pdf = dir.filePath("labels.pdf");
    if (target == ToFile) {
        pf::setPrintToPdf(pdf);
    } else {
        pf::setPrintToPdf(QString());
        pf::print::choosePrinter(pf::printer(), kQueue); // as the setup dialog chooses it
    }
    const int jobsBefore = target == ToCups ? g_server->jobsTaken() : 0;
    const long first = 1 + kRowsBetweenRounds * round, last = first + kLabels - 1;
    JobsWritten written(pdf);

    for (auto _ : state) {
        state.PauseTiming();
        main01->dw_1->scrollToRow(first);
        const pf::OptNumber id = main01->dw_1->getItemNumber(first, "id");
        pf::openWithParm(w_102, QString::number(qint64(*id)), main01.data());
        settle();
        w_102->sle_2->setText(QString::number(kLabels));
        state.ResumeTiming();

        w_102->controlNamed<pf::CommandButton>(QStringLiteral("cb_5"))->click(); // "批打"
        settle();
    }
    if (main01->dw_1->getRow() != last) state.SkipWithError("the run did not step through every label");

    if (target == ToCups) {
        // Every label reached the printer.
        g_server->waitUntilIdle(120000);
        if (g_server->jobsTaken() - jobsBefore != kLabels * int(state.iterations()))
            state.SkipWithError("the server did not receive a job per label");
    } else if (written.waitFor(kLabels + 1, 200) != kLabels * int(state.iterations())) {
        state.SkipWithError("the file was not written once per label");
    } else {
        const pf::OptNumber lastId = main01->dw_1->getItemNumber(last, "id");
        keepSample(pdf, lastId ? qint64(*lastId) : 0,
                   QStringLiteral("in this process, %1 products, rows %2 to %3").arg(state.range(0)).arg(first).arg(last));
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

// The real program in a shop folder on the benchmark's display, printing to a
// PDF file (and asking this benchmark's print server only, if it asks one).
QProcessEnvironment programEnvironment(const QString& folder, const QString& pdf)
{
    QProcessEnvironment env = g_server ? g_server->environment() : QProcessEnvironment::systemEnvironment();
    if (!g_server) env.insert("CUPS_SERVER", folder + "/no-print-server"); // a socket nobody listens on
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TIVOMA_DIALOGS_TO_STDERR", "1");
    env.insert("TIVOMA_PRINT_PDF", pdf);
    env.insert("TIVOMA_RUNTIME_DIR", folder);
    return env;
}

// As the user does it: the program started, "大标" clicked until the label
// window shows, the count typed into its box, then the click on "批打",
// timed until the file has been written once per label.
void runRealWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString shop = dir.filePath("shop"), pdf = dir.filePath("labels.pdf");
    if (!makeShop(shop, int(state.range(0)))) {
        state.SkipWithError("cannot build the shop folder");
        return;
    }
    const test::XClicks x(qEnvironmentVariable("DISPLAY"));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(programEnvironment(dir.path(), pdf));
        program.setWorkingDirectory(shop);
        program.start(QStringLiteral(TIVOMA_BINARY), {});
        const qint64 pid = program.waitForStarted(10000) ? program.processId() : 0;
        // The title is claimed a moment before the window is mapped and laid
        // out: a first click may land before that.
        bool opened = false;
        for (int attempt = 0; pid && attempt < 20 && !opened; ++attempt) {
            x.clickAt(pid, kMainTitle, g_spots.largeLabel.x, g_spots.largeLabel.y);
            opened = x.shows(pid, kLabelTitle);
            if (!opened) QThread::msleep(250);
        }
        JobsWritten written(pdf);
        if (!opened || !written.watching()
            || !x.clickAt(pid, kLabelTitle, g_spots.count.x, g_spots.count.y,
                          {"key", "ctrl+a", "type", QString::number(kLabels)})
            || !x.pointAt(pid, kLabelTitle, g_spots.batch.x, g_spots.batch.y)) {
            state.SkipWithError("the label window could not be opened and filled in with clicks");
            break;
        }
        const auto clicked = std::chrono::steady_clock::now();
        x.xdotool({"click", "1"});
        const int jobs = written.waitFor(kLabels, 300000);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count());
        // One job per label, and none after the last.
        const bool whole = jobs == kLabels && written.waitFor(kLabels + 1, 500) == kLabels;
        const QString said = QString::fromUtf8(program.readAllStandardError());
        if (!whole || said.contains(QStringLiteral("messagebox\t")))
            state.SkipWithError(QStringLiteral("%1 jobs in the file instead of %2; the program said: %3")
                                    .arg(jobs).arg(kLabels).arg(said).toUtf8().constData());
        else
            keepSample(pdf, kLabels, QStringLiteral("real program, %1 products, rows 1 to %2").arg(state.range(0)).arg(kLabels));
        program.kill();
        program.waitForFinished(5000);
    }
    state.counters["products"] = double(state.range(0));
    state.counters["target"] = RealWindow;
}

// The runs alternate, a few rounds of each catalogue, so that a change of
// the machine's load falls on all of them; each is judged by its median.
void registerRuns()
{
    for (int round = 0; round < kRounds; ++round)
        for (int products : {1200, 32767}) {
            for (Target target : {ToFile, ToCups})
                benchmark::RegisterBenchmark(target == ToFile ? "BM_BatchToFile" : "BM_BatchToCups",
                                             [target, round](benchmark::State& state) { runBatch(state, target, round); })
                    ->Arg(products)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->UseRealTime();
            benchmark::RegisterBenchmark("BM_BatchRealWindowToFile", runRealWindow)
                ->Arg(products)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
        }
}

// The whole runs side by side, per catalogue: labels per second to the file,
// the run to the print server over the same run to the file, and the real
// program's run against the run to the file in this process.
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
            bench::printAgainstGoal(QStringLiteral("labels/s to file, %1 products, median of %2")
                                        .arg(products)
                                        .arg(seconds[ToFile].size()),
                                    kLabels / toFile, bench::atLeast(kGoalLabelsPerSecond), {}, 1);
            if (seconds.count(ToCups))
                bench::printAgainstGoal(QStringLiteral("batch to CUPS / batch to file, %1 products, median of %2")
                                            .arg(products)
                                            .arg(seconds[ToCups].size()),
                                        bench::median(seconds[ToCups]) / toFile, bench::atMost(kGoalCupsOverFile));
            if (seconds.count(RealWindow)) {
                const double real = bench::median(seconds[RealWindow]);
                std::printf("labels/s to file, real program from the click on \"批打\" = %.1f = %.2f x the run in "
                            "this process [%d products, median of %d]\n",
                            kLabels / real, toFile / real, products, int(seconds[RealWindow].size()));
            }
        }
    }

private:
    std::map<int, std::map<int, std::vector<double>>> m_seconds;
};

// Whether each sampled label's barcode is its own product's: one that
// decodes to another product's code is a fault as much as one that does not
// decode, and both are named.
void checkSamples()
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("zbarimg").isEmpty()) {
        std::printf("barcodes: not checked (pdftoppm or zbarimg missing)\n");
        return;
    }
    int own = 0;
    QStringList faults;
    for (const Sample& s : g_samples) {
        const QString code = bench::productBarcode(s.product);
        const QImage page = test::pdfFirstPage(s.pdf, 300, s.pdf);
        const QStringList read = page.isNull() ? QStringList()
                                               : test::scanBarcodes(s.pdf + ".png", true).split(u'\n', Qt::SkipEmptyParts);
        if (read == QStringList{code}) {
            ++own;
            continue;
        }
        QStringList what;
        for (const QString& r : read) {
            const qint64 other = bench::productOfBarcode(r);
            what << (other ? QStringLiteral("%1 (product %2's)").arg(r).arg(other) : r);
        }
        faults << QStringLiteral("  the last label of the run (%1) should show product %2's %3 but decodes to %4")
                      .arg(s.run)
                      .arg(s.product)
                      .arg(code, what.isEmpty() ? QStringLiteral("nothing") : what.join(QStringLiteral(", ")));
    }
    std::printf("barcodes: %d of %d sampled labels decode to their own product's code\n", own, int(g_samples.size()));
    for (const QString& fault : faults) std::printf("%s\n", qPrintable(fault));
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

} // namespace

int main(int argc, char** argv)
{
    bench::XDisplay display;
    if (!display.start())
        return 0;
    const auto runtimeDir = bench::prepareProgramRun();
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
    g_spots = spotsOfTheWindows();
    benchmark::Initialize(&argc, argv);
    registerRuns();
    RatioReporter reporter;
    std::printf("%s\n", qPrintable(bench::loadLine()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%s\n", qPrintable(bench::loadLine()));
    if (!g_samples.empty()) {
        checkSamples();
        if (const int fonts = embeddedFonts(g_samples.front().pdf); fonts >= 0)
            std::printf("fonts embedded per label job: %d\n", fonts);
        std::printf("bytes per label job: %lld\n", qint64(QFileInfo(g_samples.front().pdf).size()));
    }
    benchmark::Shutdown();
    g_server = nullptr;
    return 0;
}
