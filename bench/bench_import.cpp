// The import window's three routes as whole processes against the shell
// tools that do the same work, in one run, starts alternating so that a busy
// machine slows both alike; medians. The process of ours (import_child/)
// starts, imports the file into the import grid's rows as the window does
// and ends:
// - a 10,000-row workbook against freexl, a C reader of workbooks, writing
//   the same file's cells as TAB text (freexl_to_text/); its text and our
//   reading are both checked cell by cell before either is timed;
// - 32,767 rows of TAB text in GB18030, as the export writes them, against
//   `iconv -f GB18030 | sqlite3 .import` of the same rows into a table;
// - a 10,000-record dBASE table against pgdbf converting it;
// the peak memory of a whole process importing a 200 MB text file; and the
// workbook reader's own peak memory on a sheet of 65,536 × 256 formatted
// blank cells (which keep nothing) and on the 10,000-row workbook.
#include "platform/files/text_file.h"
#include "platform/office/sheet_answer.h"

#include "support/bench_goal.h"
#include "support/bench_shop.h"
#include "support/bench_workbook.h"
#include "office/workbook_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <shapefil.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 9;
constexpr int kWorkbookRows = 10000, kTextRows = 32767, kTableRows = 10000;
constexpr double kWorkbookGoal = 1.5, kTextGoal = 1.0, kTableGoal = 2.0, kMemoryGoal = 3.0, kReaderMemoryGoal = 3.0;
constexpr qint64 kLargeText = qint64(200) << 20;

// ---- The files ---------------------------------------------------------

// Catalogue row i (1-based) as the export writes it: id, name, size, unit,
// origin, grade, prices, barcode, prices, officer, item number, category, remark.
QStringList productRow(int i)
{
    static const char16_t* const names[] = {u"农夫山泉矿泉水", u"康师傅红烧牛肉面", u"蒙牛纯牛奶", u"旺旺雪饼",
                                            u"海天酱油", u"维达抽纸", u"金龙鱼大米", u"鲁花花生油"};
    static const char16_t* const origins[] = {u"浙江杭州", u"天津", u"内蒙古呼和浩特", u"湖南长沙"};
    return {QString::number(100000 + i), QString::fromUtf16(names[i % 8]) + QString::number(i),
            QStringLiteral("%1ml").arg(250 + i % 500), QStringLiteral("瓶"), QString::fromUtf16(origins[i % 4]),
            i % 2 ? QStringLiteral("一级") : QStringLiteral("合格品"), QStringLiteral("%1.50").arg(2 + i % 90),
            QStringLiteral("%1.20").arg(2 + i % 90), QStringLiteral("69%1").arg(21168509256LL + i),
            QStringLiteral("%1.00").arg(3 + i % 90), i % 3 ? QString() : QStringLiteral("1.80"), QStringLiteral("张三"),
            QStringLiteral("A%1").arg(i), QStringLiteral("饮料"), i % 5 ? QString() : QStringLiteral("新品")};
}

QString exportLine(const QStringList& fields)
{
    QString line;
    for (const QString& f : fields) line += f + u'\t';
    return line;
}

// The export's own form: a heading line, a TAB after every field, GB18030, CR LF.
bool writeText(const QString& path, int rows)
{
    pf::files::TextWriter out;
    if (!out.open(path) || !out.writeLine(exportLine(bench::catalogueHeadings()))) return false;
    for (int i = 1; i <= rows; ++i)
        if (!out.writeLine(exportLine(productRow(i)))) return false;
    return out.close();
}

// About `bytes` of the same text: its rows repeated, written in large pieces.
bool writeLargeText(const QString& path, qint64 bytes)
{
    QByteArray block;
    for (int i = 1; i <= 10000; ++i) block += pf::files::encodeGb18030(exportLine(productRow(i))) + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(pf::files::encodeGb18030(exportLine(bench::catalogueHeadings())) + "\r\n");
    while (file.size() < bytes)
        if (file.write(block) != block.size()) return false;
    return true;
}

// A dBASE table of the shop's code page (GBK), its fields as the import grid's columns.
bool writeTable(const QString& path, int rows)
{
    DBFHandle table = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/122");
    if (!table) return false;
    struct Field {
        const char* name;
        DBFFieldType type;
        int width, decimals;
    };
    const Field fields[] = {{"ID", FTInteger, 10, 0},   {"NAME", FTString, 40, 0},    {"SPEC", FTString, 20, 0},
                            {"UNIT", FTString, 8, 0},   {"ORIGIN", FTString, 30, 0},  {"GRADE", FTString, 10, 0},
                            {"PRICE", FTDouble, 10, 2}, {"MEMBER", FTDouble, 10, 2},  {"BARCODE", FTString, 20, 0},
                            {"ORIGINAL", FTDouble, 10, 2}, {"REDUCED", FTDouble, 10, 2}, {"OFFICER", FTString, 10, 0},
                            {"ITEM", FTString, 20, 0},  {"CATEGORY", FTString, 10, 0}, {"REMARK", FTString, 20, 0}};
    for (const Field& f : fields) DBFAddField(table, f.name, f.type, f.width, f.decimals);
    for (int i = 1; i <= rows; ++i) {
        const QStringList row = productRow(i);
        for (int f = 0; f < int(row.size()); ++f) {
            if (row[f].isEmpty()) DBFWriteNULLAttribute(table, i - 1, f);
            else if (fields[f].type == FTString) DBFWriteStringAttribute(table, i - 1, f, pf::files::encodeGb18030(row[f]).constData());
            else DBFWriteDoubleAttribute(table, i - 1, f, row[f].toDouble());
        }
    }
    DBFClose(table);
    return true;
}

// Every cell of a sheet (65,536 rows of 256) formatted and blank: a row's
// blanks in one MULBLANK record, as Excel writes a formatted range.
bool writeBlankSheet(const QString& path)
{
    using W = test::WorkbookWriter;
    W book;
    book.addCellFormat(0);
    QByteArray formats;
    for (int c = 0; c < 256; ++c) formats += W::u16(0);
    for (quint32 row = 0; row < sheet_protocol::kMaxRows; ++row)
        book.addSheetRecord(0x00BE, W::u16(quint16(row)) + W::u16(0) + formats + W::u16(255));
    QFile file(path);
    const QByteArray bytes = book.file();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ---- Whole processes -----------------------------------------------------

struct Run {
    double seconds = -1;
    long peakKiB = 0;
    bool ok = false;
    QByteArray output; // the first process's standard output, when kept
};

pid_t spawn(const std::vector<std::string>& argv, int in, int out)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The processes of a pipeline (one or more), from the first start to the
// last end; the output of the last is kept when asked for, else dropped.
Run runPipeline(const std::vector<std::vector<std::string>>& commands, bool keepOutput)
{
    Run run;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    int outPipe[2] = {-1, -1};
    if (keepOutput && ::pipe2(outPipe, O_CLOEXEC) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    int in = -1;
    for (size_t i = 0; i < commands.size(); ++i) {
        int link[2] = {-1, -1};
        const bool last = i + 1 == commands.size();
        if (!last && ::pipe2(link, O_CLOEXEC) != 0) break;
        pids.push_back(spawn(commands[i], in, last ? (keepOutput ? outPipe[1] : null) : link[1]));
        if (in >= 0) ::close(in);
        if (!last) ::close(link[1]);
        in = last ? -1 : link[0];
    }
    if (keepOutput) {
        ::close(outPipe[1]);
        char buffer[4096];
        for (ssize_t n; (n = ::read(outPipe[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
        ::close(outPipe[0]);
    }
    run.ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        rusage usage{};
        if (pid <= 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            run.ok = false;
        run.peakKiB = std::max(run.peakKiB, usage.ru_maxrss);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(null);
    return run;
}

// One command, its peak memory its own: started through peak_memory/ (a
// process spawned from this one would count this one's peak as its own).
Run runOwnPeak(const std::string& peakProgram, const std::vector<std::string>& command)
{
    QTemporaryFile report;
    if (!report.open()) return {};
    std::vector<std::string> wrapped{peakProgram, report.fileName().toStdString()};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    Run run = runPipeline({wrapped}, true);
    run.peakKiB = report.readAll().trimmed().toLong();
    run.ok = run.ok && run.peakKiB > 0;
    return run;
}

struct Pair {
    double ours = 0, anchor = 0;
};

// Why the anchor's output is not what it must be; empty when it is.
using AnchorCheck = std::function<QString(const QByteArray& output)>;

// Ours and the anchor alternately; false with a line saying why when either
// fails, ours imports other than `rows` rows or the anchor's output of the
// first round fails `check`.
bool compare(const std::vector<std::string>& ours, const std::vector<std::vector<std::string>>& anchor, long rows,
             Pair& result, const AnchorCheck& check = {})
{
    std::vector<double> a, b;
    for (int round = -1; round < kRounds; ++round) { // the first round fills the file caches
        const Run mine = runPipeline({ours}, true);
        const Run theirs = runPipeline(anchor, round < 0 && check);
        if (!mine.ok || mine.output.trimmed().toLong() != rows) {
            std::printf("%s imported %s instead of %ld rows\n", ours.back().c_str(), mine.output.trimmed().constData(), rows);
            return false;
        }
        if (!theirs.ok) {
            std::printf("%s failed\n", anchor.front().front().c_str());
            return false;
        }
        if (round < 0) {
            if (const QString wrong = check ? check(theirs.output) : QString(); !wrong.isEmpty()) {
                const QString name = QFileInfo(QString::fromStdString(anchor.front().front())).fileName();
                std::printf("%s's output: %s\n", qPrintable(name), qPrintable(wrong));
                return false;
            }
            continue;
        }
        a.push_back(mine.seconds);
        b.push_back(theirs.seconds);
    }
    result = {bench::median(a), bench::median(b)};
    return true;
}

void report(const char* what, const char* anchor, const Pair& p, double goal)
{
    std::printf("%s, whole process: ours %.1f ms, %s %.1f ms\n", what, p.ours * 1e3, anchor, p.anchor * 1e3);
    bench::printAgainstGoal(QStringLiteral("%1 / %2").arg(QString::fromUtf8(what), QString::fromUtf8(anchor)),
                            p.ours / p.anchor, bench::atMost(goal));
}

// The instructions the workbook reader runs for a workbook, counted by
// valgrind: the same on every run of the same binary, however busy the
// machine. -1 when it cannot be counted.
long long readerInstructions(const QString& reader, const QString& book)
{
    QProcess valgrind;
    valgrind.setStandardOutputFile(QProcess::nullDevice());
    valgrind.start(QStringLiteral("valgrind"), {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"),
                                               reader, book});
    if (!valgrind.waitForFinished(300000) || valgrind.exitCode() != 0) return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(QString::fromUtf8(valgrind.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

bool have(const char* program)
{
    if (!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) return true;
    std::printf("%s is not installed (see scripts/debian-packages.txt)\n", program);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (!have("iconv") || !have("sqlite3") || !have("pgdbf")) return 1;
    // TIVOMA_BENCH_KEEP names a folder that keeps the files imported, to
    // profile the process of ours on them.
    const QString keep = qEnvironmentVariable("TIVOMA_BENCH_KEEP");
    QTemporaryDir temporary;
    QDir dir(keep.isEmpty() ? temporary.path() : keep);
    dir.mkpath(QStringLiteral("."));
    // The process of ours (import_child/): it imports one file into the import grid's rows; and the
    // workbook's anchor (freexl_to_text/).
    const QDir programs(QCoreApplication::applicationDirPath());
    const std::string child = programs.filePath("bench_import_child").toStdString();
    const std::string freexl = programs.filePath("bench_freexl_to_text").toStdString();
    const std::string peak = programs.filePath("bench_peak_memory").toStdString();
    const std::string layout = bench::sourceFile(QStringLiteral("demo/psr/dinput01.psr")).toStdString();
    const std::string book = bench::sourceFile(QStringLiteral("bench/data/catalogue-10000.xls")).toStdString();
    const QString text = dir.filePath("catalogue.txt"), table = dir.filePath("catalogue.dbf"),
                  large = dir.filePath("large.txt");
    if (book.empty() || !writeText(text, kTextRows) || !writeTable(table, kTableRows)) {
        std::printf("cannot write the files to import\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(bench::loadLine()));

    // Our reading of the workbook is its products', and the anchor reads every cell as we do.
    QString why;
    const bench::SheetRows ourRows = bench::readWithOurImport(QString::fromStdString(book), &why);
    if (ourRows.empty() || !(why = bench::workbookFault(ourRows, kWorkbookRows)).isEmpty()) {
        std::printf("our import of %s: %s\n", book.c_str(), qPrintable(why));
        return 1;
    }
    const AnchorCheck sameCells = [&](const QByteArray& output) {
        return bench::firstDifference(ourRows, bench::tabTextRows(output));
    };
    Pair p;
    if (!compare({child, layout, book}, {{freexl, book}}, kWorkbookRows, p, sameCells)) return 1;
    report(".xls import, 10,000 rows", "freexl to TAB text", p, kWorkbookGoal);
    const QString reader = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(QStringLiteral("tivoma-xls-reader"));
    if (const long long n = readerInstructions(reader, QString::fromStdString(book)); n > 0)
        std::printf(".xls reader alone, 10,000 rows: %s instructions (valgrind)\n", qPrintable(QString::number(n)));
    else
        std::printf(".xls reader alone, 10,000 rows: not counted (valgrind is missing or failed)\n");
    const QString blanks = dir.filePath("blank-sheet.xls");
    if (!writeBlankSheet(blanks)) {
        std::printf("cannot write the blank sheet\n");
        return 1;
    }
    for (const auto& [what, path] : {std::pair{"65,536 × 256 formatted blanks", blanks}, {"10,000 rows", QString::fromStdString(book)}}) {
        const Run run = runOwnPeak(peak, {reader.toStdString(), path.toStdString()});
        const std::optional<pf::office::SheetAnswer> answer = pf::office::checkSheetAnswer(run.output);
        if (!run.ok || !answer || answer->refusal) {
            std::printf(".xls reader alone, %s: refused or failed\n", what);
            return 1;
        }
        const qint64 size = QFileInfo(path).size();
        std::printf(".xls reader alone, %s (%.1f MB): peak memory %.1f MiB\n", what, double(size) / 1e6, run.peakKiB / 1024.0);
        if (path == blanks)
            bench::printAgainstGoal(QStringLiteral(".xls reader's peak memory / file size, blank sheet"),
                                    double(run.peakKiB) * 1024 / double(size), bench::atMost(kReaderMemoryGoal));
    }

    const std::string textPath = text.toStdString();
    const std::string columns = "CREATE TABLE t(c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16)";
    if (!compare({child, layout, textPath},
                 {{"iconv", "-f", "GB18030", "-t", "UTF-8", textPath},
                  {"sqlite3", ":memory:", columns, ".mode tabs", ".import --skip 1 /dev/stdin t"}},
                 kTextRows, p))
        return 1;
    report("TAB text import, 32,767 GB18030 rows", "iconv | sqlite3 .import", p, kTextGoal);

    const std::string tablePath = table.toStdString();
    if (!compare({child, layout, tablePath}, {{"pgdbf", tablePath}}, kTableRows, p)) return 1;
    report("dBASE import, 10,000 records", "pgdbf", p, kTableGoal);

    if (!writeLargeText(large, kLargeText)) {
        std::printf("cannot write the large text\n");
        return 1;
    }
    const qint64 size = QFileInfo(large).size();
    const Run big = runOwnPeak(peak, {child, layout, large.toStdString()});
    if (!big.ok || big.output.trimmed().toLong() <= 0) {
        std::printf("the large text did not import: %s\n", big.output.constData());
        return 1;
    }
    const double times = double(big.peakKiB) * 1024 / double(size);
    std::printf("TAB text import of %.0f MB (%ld rows), whole process: %.1f s, peak memory %.0f MiB\n",
                double(size) / 1e6, big.output.trimmed().toLong(), big.seconds, big.peakKiB / 1024.0);
    bench::printAgainstGoal(QStringLiteral("peak memory / file size"), times, bench::atMost(kMemoryGoal));
    return 0;
}
