// The catalogue's "导出" as a whole process against the shell's whole process
// for the same file: a fresh program starts in a shop folder on a real X
// display, opens main01 (its layout, the retrieve of every product), clicks
// "导出" (the save dialog answered at once) and ends when the file is
// written; `sqlite3 -tabs … | iconv -t GB18030` writes the same headings and displayed values from the same rows.
// Both files are compared byte for byte. Runs alternate so that a busy machine
// slows both alike; medians, at 32,767 and at 327,670 products. The child also
// times what a user waits for in the open window, from the click on "导出" to
// the file in place (the rows the grid had not read yet included), against
// the same pipe.
#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

#include "support/bench_display.h"
#include "support/bench_goal.h"
#include "support/bench_shop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoalRatio = 2.0;

struct Size {
    int products;
    int rounds;
};
constexpr Size kSizes[] = {{32767, 9}, {327670, 5}};

// The anchor's query: main01's headings, then its columns as the grid shows
// them (prices with two decimals, a null as nothing), in the grid's order.
const char* const kAnchorQuery =
    "SELECT '流水号', '品名', '规格', '单位', '产地', '等级', '零售价', '会员价', '条码', '原价', '降价', "
    "'物价员', '货号', '分类', '备注' "
    "UNION ALL SELECT * FROM (SELECT id, s1, s2, s3, s4, s5, printf('%.2f', s6), printf('%.2f', s7), s8, "
    "printf('%.2f', s9), printf('%.2f', s10), s11, s12, s13, s14 FROM ba001 ORDER BY id)";

// Answers the save dialog with one path; says every message on stderr.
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

// The child: the program's start in `shop`, then "导出" of main01 into `out`,
// as the user clicks it once the catalogue is on screen. It ends as soon as
// the file is in place, as a process piping into a file does.
int runChild(int argc, char** argv, const QString& shop, const QString& out)
{
    QFile::remove(out); // the file of the run before
    pf::Application application(argc, argv);
    pf::setDialogs(std::make_unique<AnsweringDialogs>(out));
    QDir::setCurrent(shop);
    Welkrona app;
    app.create();
    app.open(QString());
    pf::yield();
    if (!main01 || !main01->cb_12) {
        std::fprintf(stderr, "main01 did not open\n");
        _exit(1);
    }
    // What the user waits for in the window: from the click to the file in place.
    const auto clicked = std::chrono::steady_clock::now();
    main01->cb_12->click();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
    std::printf("%.6f\n", waited);
    std::fflush(stdout);
    _exit(QFileInfo::exists(out) ? 0 : 1);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both processes at one catalogue size; false when either failed or their
// files differ.
bool measure(const QString& self, QTemporaryDir& dir, const Size& size)
{
    const QString shop = dir.filePath(QStringLiteral("shop-%1").arg(size.products));
    if (!bench::makeShop(shop, size.products)) {
        std::printf("cannot build the shop folder\n");
        return false;
    }
    const QString ours = dir.filePath(QStringLiteral("export-%1.txt").arg(size.products));
    const QString theirs = dir.filePath(QStringLiteral("pipe-%1.txt").arg(size.products));
    const QString pipe = QStringLiteral("sqlite3 -tabs -newline $'\\t\\r\\n' '%1/Welkrona.mdb' \"%2\" "
                                        "| iconv -f UTF-8 -t GB18030 > '%3'")
                             .arg(shop, QString::fromUtf8(kAnchorQuery), theirs);
    std::vector<double> clickTimes; // the child's own: from the click on "导出" to the file in place
    const auto runOurs = [&] {
        QByteArray printed;
        const double t = bench::timeProcess(self, {QStringLiteral("--child"), shop, ours}, &printed);
        if (t >= 0) clickTimes.push_back(printed.trimmed().toDouble());
        return t;
    };
    const auto runPipe = [&] { return bench::timeProcess(QStringLiteral("bash"), {QStringLiteral("-c"), pipe}); };

    // The first runs fill the system's file caches and show both can run.
    if (runPipe() < 0 || runOurs() < 0) {
        std::printf("%d products: a process failed (sqlite3 and iconv installed?)\n", size.products);
        return false;
    }
    const QByteArray ourBytes = fileBytes(ours);
    if (ourBytes.isEmpty() || ourBytes != fileBytes(theirs)) {
        std::printf("%d products: the export and the pipe wrote different files (kept: %s, %s)\n", size.products,
                    qPrintable(ours), qPrintable(theirs));
        dir.setAutoRemove(false);
        return false;
    }
    std::printf("%s\n", qPrintable(bench::loadLine()));
    clickTimes.clear(); // the first run only filled the caches
    std::vector<double> ourTimes, pipeTimes;
    for (int round = 0; round < size.rounds; ++round) {
        const double a = runOurs(), b = runPipe();
        if (a < 0 || b < 0) {
            std::printf("%d products: a process failed\n", size.products);
            return false;
        }
        ourTimes.push_back(a);
        pipeTimes.push_back(b);
    }
    const double a = bench::median(ourTimes), b = bench::median(pipeTimes);
    std::printf("export of %d products (%.1f MB), whole processes: program %.0f ms, sqlite3 -tabs | iconv %.0f ms\n",
                size.products, double(ourBytes.size()) / 1e6, a * 1e3, b * 1e3);
    bench::printAgainstGoal(QStringLiteral("export %1 products / (sqlite3 -tabs | iconv)").arg(size.products), a / b,
                            bench::atMost(kGoalRatio));
    // The same export as the user meets it in the open window.
    const double c = bench::median(clickTimes);
    bench::printAgainstGoal(QStringLiteral("export %1 products, click on \"导出\" to file in place: %2 ms; "
                                           "/ (sqlite3 -tabs | iconv)")
                                .arg(size.products)
                                .arg(c * 1e3, 0, 'f', 0),
                            c / b, bench::atMost(kGoalRatio));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    bench::XDisplay display;
    if (!display.start()) return 0;
    const auto runtimeDir = bench::prepareProgramRun();
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString self = QCoreApplication::applicationFilePath();
    bool ok = true;
    for (const Size& size : kSizes)
        ok = measure(self, dir, size) && ok;
    return ok ? 0 : 1;
}
