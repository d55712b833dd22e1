// Start-up to a painted catalogue grid: a fresh process runs the program's
// start (connection, main01, its layout and retrieve) until main01's grid has
// painted its rows, on a real X display with a window manager, as a desktop
// has, with 32,767 products against 10. main01 opens maximised, as it does on
// the user's desktop; each start checks that the window manager really made
// it fill the work area. The grid paints its first screenful before the rest
// of a large catalogue is read; the peak memory is taken once every product
// has been read and the maximised grid painted. Starts alternate so that a
// busy machine slows both alike; medians.
#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "platform/report/data/data_store.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"

#include "support/bench_display.h"
#include "support/bench_goal.h"
#include "support/bench_shop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr int kFew = 10, kMany = 32767;
constexpr double kGoalRatio = 1.2, kGoalPeakMiB = 61;
constexpr int kRounds = 9;

long peakRssKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Notes the paints of the grid that show rows, and the size of the last.
class PaintWatch : public QObject {
public:
    bool painted = false;
    QSize lastSize;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The rows the grid holds now, as the painter sees them (asking the
        // view itself would wait for the rest of the catalogue to be read).
        if (event->type() == QEvent::Paint && main01 && main01->dw_1 && main01->dw_1->data()->rowCount() > 0) {
            painted = true;
            lastSize = static_cast<QWidget*>(watched)->size();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The child: the program's start in `shop` until the grid has painted its
// rows; it says so at once, then reads the rest of the catalogue as the
// program goes on to. Once the parent has seen the window maximised (a line
// on stdin), it lets the grid paint at that size and says its peak memory.
int runChild(int argc, char** argv, const QString& shop)
{
    pf::Application application(argc, argv);
    QDir::setCurrent(shop);
    Welkrona app;
    app.create();
    app.open(QString());
    PaintWatch watch;
    QDeadlineTimer deadline(20000);
    if (main01 && main01->dw_1) {
        main01->dw_1->viewWidget()->viewport()->installEventFilter(&watch);
        while (!watch.painted && !deadline.hasExpired()) pf::yield();
    }
    std::printf("%s\n", watch.painted ? "painted" : "failed");
    std::fflush(stdout);
    long rows = 0;
    if (main01 && main01->dw_1) {
        while (main01->dw_1->data()->retrievePending() && !deadline.hasExpired()) pf::yield();
        rows = main01->dw_1->data()->rowCount();
    }
    std::string seen;
    std::getline(std::cin, seen);
    if (main01 && main01->dw_1) {
        const QWidget* viewport = main01->dw_1->viewWidget()->viewport();
        for (QDeadlineTimer painted(5000); watch.lastSize != viewport->size() && !painted.hasExpired();) pf::yield();
    }
    std::printf("%ld %ld\n", rows, peakRssKiB());
    std::fflush(stdout);
    _exit(0);
}

struct Start {
    double seconds = -1;
    long peakKiB = -1;
    long rows = 0;
    QString notMaximised; // why main01 was not maximised; empty when it was
};

// One start of a fresh process in `shop`, timed from the spawn to the paint.
Start startOnce(const QString& self, const QString& shop)
{
    QProcess child;
    const auto start = std::chrono::steady_clock::now();
    child.start(self, {QStringLiteral("--child"), shop});
    Start result;
    while (child.waitForReadyRead(20000)) {
        if (!child.canReadLine()) continue;
        if (child.readLine().trimmed() == "painted")
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
    }
    result.notMaximised = bench::notMaximised(child.processId(), 5000);
    child.write("seen\n");
    // Then the rows read in all, and the peak memory with all of them.
    while (!child.canReadLine() && child.waitForReadyRead(20000)) {}
    const QStringList read = QString::fromUtf8(child.readLine()).trimmed().split(u' ');
    result.rows = read.value(0).toLong();
    result.peakKiB = read.value(1).toLong();
    child.waitForFinished(20000);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--child") return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    bench::XDisplay display;
    if (!display.start()) return 0;
    QCoreApplication application(argc, argv);
    if (!display.startWindowManager()) return 0;
    const auto runtimeDir = bench::prepareProgramRun();
    if (qEnvironmentVariableIsEmpty("TIVOMA_DIALOGS_TO_STDERR")) qputenv("TIVOMA_DIALOGS_TO_STDERR", "1");

    QTemporaryDir dir;
    const QString few = dir.filePath("few"), many = dir.filePath("many");
    if (!bench::makeShop(few, kFew) || !bench::makeShop(many, kMany)) {
        std::printf("cannot build the shop folders\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("%s\n", qPrintable(bench::loadLine()));
    startOnce(self, few); // the first start fills the system's file caches
    std::vector<double> fewTimes, manyTimes;
    long peakKiB = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Start a = startOnce(self, few), b = startOnce(self, many);
        if (a.seconds < 0 || b.seconds < 0) {
            std::printf("the grid never painted its rows\n");
            return 1;
        }
        for (const Start& s : {a, b})
            if (!s.notMaximised.isEmpty()) {
                std::printf("main01 was not maximised: %s\n", qPrintable(s.notMaximised));
                return 1;
            }
        if (a.rows != kFew || b.rows != kMany) {
            std::printf("the catalogue was not read whole: %ld and %ld rows\n", a.rows, b.rows);
            return 1;
        }
        fewTimes.push_back(a.seconds);
        manyTimes.push_back(b.seconds);
        peakKiB = std::max(peakKiB, b.peakKiB);
    }
    const double a = bench::median(fewTimes), b = bench::median(manyTimes);
    std::printf("start-up to a painted main01: %d products %.1f ms, %d products %.1f ms\n", kFew, a * 1e3, kMany,
                b * 1e3);
    bench::printAgainstGoal(QStringLiteral("start-up %1 / %2 products").arg(kMany).arg(kFew), b / a,
                            bench::atMost(kGoalRatio));
    bench::printAgainstGoal(
        QStringLiteral("peak memory with %1 products, main01 maximised by the window manager").arg(kMany),
        peakKiB / 1024.0, bench::atMost(kGoalPeakMiB), QStringLiteral("MiB"), 1);
    return 0;
}
