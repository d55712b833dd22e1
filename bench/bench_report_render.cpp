// The report view's painter: a screenful of the catalogue grid painted for
// 100 and for 32,767 rows (the cost must not depend on the row count), the
// label view likewise, and pages per second printed to PDF. Then 1,000
// labels of the large label layout printed to a PDF file by a whole process
// of ours (render_child/) against glabels-3-batch printing the same labels,
// merged from the same products, in the same run: starts alternating,
// medians, each run's file checked for every label.
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/bench_goal.h"
#include "support/bench_shop.h"
#include "support/glabels_document.h"
#include "support/pdf_reader.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using bench::demoFolder;

struct ViewOn {
    QTemporaryDir dir;
    std::unique_ptr<pf::ReportView> view;

    ViewOn(const QString& layout, int rows)
    {
        for (const QString& file : {layout, QStringLiteral("shop_logo.png")})
            QFile::copy(demoFolder() + file, dir.filePath(file));
        view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
        view->setDataObject(dir.filePath(layout));
        view->importString(bench::catalogueText(rows));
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
    const QString pdf = on.dir.filePath("out.pdf");
    pf::setPrintToPdf(pdf);
    const double pages = std::ceil(state.range(0) / 4.0);
    for (auto _ : state) {
        if (on.view->print(false) != 1) state.SkipWithError(on.view->lastError().toUtf8().constData());
    }
    pf::setPrintToPdf(QString());
    if (test::pdfText(pdf).count(u'\f') != qsizetype(pages)) state.SkipWithError("the file is not a page per four labels");
    state.counters["pages/s"] = benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintPagesToPdf)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// How many of products 1 to `labels` have their label in a PDF file's text:
// each product's item number is on its label once.
int labelsIn(const QString& text, int labels)
{
    const int itemNumber = bench::catalogueColumns().indexOf("s12");
    int found = 0;
    for (int id = 1; id <= labels; ++id)
        found += text.contains(bench::catalogueProduct(id).value(itemNumber).toString()) ? 1 : 0;
    return found;
}

// The painter alone: 1,000 labels of the large label layout in one print job
// to PDF, the layout and the rows loaded before the clock starts.
constexpr int kJobLabels = 1000;
void BM_PrintThousandLabelsOneJob(benchmark::State& state)
{
    ViewOn on("d102.psr", kJobLabels);
    const QString pdf = on.dir.filePath("job.pdf");
    pf::setPrintToPdf(pdf);
    for (auto _ : state) {
        if (on.view->print(false) != 1) state.SkipWithError(on.view->lastError().toUtf8().constData());
    }
    pf::setPrintToPdf(QString());
    if (labelsIn(test::pdfText(pdf), kJobLabels) != kJobLabels) state.SkipWithError("the job left labels out");
    state.counters["labels/s"] = benchmark::Counter(double(kJobLabels) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintThousandLabelsOneJob)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The ratio of a screenful's cost at 32,767 rows to its cost at 100, and the
// painter's labels per second.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
            if (run.benchmark_name().rfind("BM_PrintThousandLabelsOneJob", 0) == 0 && run.real_accumulated_time > 0
                && !run.error_occurred)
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
            std::printf("painter, %d labels in one job: %.0f labels/s (in the process, layout and rows loaded)\n",
                        kJobLabels, labelsPerSecond);
    }
    std::map<std::string, double> times;
    double labelsPerSecond = 0;
};

// ---- The same labels by the label program, whole process against whole process

constexpr int kRounds = 5;
constexpr double kGoalRatio = 2;

// Why a run's file is not the labels of products 1 to `labels`, `perPage`
// to a page; empty when it is.
QString missingLabels(const QString& pdf, int labels, int perPage)
{
    const QString text = test::pdfText(pdf);
    const int pages = int(text.count(u'\f'));
    const int expectedPages = (labels + perPage - 1) / perPage;
    if (pages != expectedPages) return QStringLiteral("%1 pages instead of %2").arg(pages).arg(expectedPages);
    if (const int found = labelsIn(text, labels); found != labels)
        return QStringLiteral("the labels of %1 of the %2 products").arg(found).arg(labels);
    return {};
}

// Both processes print products 1 to 1,000 on the large label to a PDF file
// in turn; false when either failed or left labels out.
bool compareWithGlabels()
{
    const QString glabels = QStandardPaths::findExecutable("glabels-3-batch");
    if (glabels.isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        std::printf("labels to PDF against glabels-3-batch: not measured (glabels-3-batch or pdftotext missing: "
                    "apt-get install glabels poppler-utils)\n");
        return false;
    }
    QTemporaryDir dir;
    for (const QString& file : {QStringLiteral("d102.psr"), QStringLiteral("shop_logo.png")})
        QFile::copy(demoFolder() + file, dir.filePath(file));
    const QString layout = dir.filePath("d102.psr"), rows = dir.filePath("rows.txt");
    QFile text(rows);
    if (!text.open(QIODevice::WriteOnly) || text.write(bench::catalogueText(kJobLabels).toUtf8()) <= 0) {
        std::printf("cannot write the products' rows\n");
        return false;
    }
    text.close();
    QString why;
    const bench::GlabelsJob job = bench::writeGlabelsJob(layout, kJobLabels, dir.path(), &why);
    if (job.labelsPerPage == 0) {
        std::printf("no glabels document: %s\n", qPrintable(why));
        return false;
    }
    const QString child = QDir(QCoreApplication::applicationDirPath()).filePath("bench_render_child");
    const QString ours = dir.filePath("ours.pdf"), theirs = dir.filePath("glabels.pdf");
    struct Process {
        const char* name;
        QString program;
        QStringList arguments;
        QString pdf;
        std::vector<double> seconds;
    };
    Process processes[] = {{"render program", child, {layout, rows, ours}, ours, {}},
                           {"glabels-3-batch", glabels, {"-o", theirs, job.document}, theirs, {}}};
    // The first round fills the system's file caches and shows both can do the job.
    for (int round = 0; round <= kRounds; ++round) {
        for (Process& p : processes) {
            QFile::remove(p.pdf);
            const double t = bench::timeProcess(p.program, p.arguments);
            const QString missing = t < 0 ? QStringLiteral("the process failed") : missingLabels(p.pdf, kJobLabels, job.labelsPerPage);
            if (!missing.isEmpty()) {
                std::printf("%s, %d labels to PDF: %s (kept: %s)\n", p.name, kJobLabels, qPrintable(missing),
                            qPrintable(dir.path()));
                dir.setAutoRemove(false);
                return false;
            }
            if (round > 0) p.seconds.push_back(t);
        }
    }
    const double a = bench::median(processes[0].seconds), b = bench::median(processes[1].seconds);
    std::printf("%d labels of d102 to PDF, whole processes: render program %.0f ms, glabels-3-batch %.0f ms "
                "[every label checked, median of %d]\n",
                kJobLabels, a * 1e3, b * 1e3, kRounds);
    bench::printAgainstGoal(QStringLiteral("labels/s to PDF, render program / glabels-3-batch: %1 / %2")
                                .arg(kJobLabels / a, 0, 'f', 0)
                                .arg(kJobLabels / b, 0, 'f', 0),
                            b / a, bench::atLeast(kGoalRatio));
    return true;
}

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
    std::printf("%s\n", qPrintable(bench::loadLine()));
    return compareWithGlabels() ? 0 : 1;
}
