// The import window's routes: a 10,000-row workbook of catalogue rows into the
// import grid, side by side with catdoc's xls2csv converting the same file
// (the time to beat), every Chinese cell checked against the workbook's own
// values; and a 32,767-row export file read back through the text route,
// side by side with writing that file from the grid as the export does.
#include "platform/files/text_file.h"
#include "platform/office/workbook.h"
#include "platform/report/layout/layout.h"
#include "platform/report/view/report_view.h"
#include "records/import_command.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Found upward from the program's folder (the build tree sits inside the
// source tree) or from the current directory.
QString sourceFile(const QString& relative)
{
    for (QString start : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        for (QDir dir(start);;) {
            if (QFile::exists(dir.filePath(relative))) return dir.filePath(relative);
            if (!dir.cdUp()) break;
        }
    }
    return {};
}

// The workbook's rows follow the rule of scripts/import-samples/write_samples.py.
constexpr int kWorkbookRows = 10000;
const char16_t* const kNames[] = {u"农夫山泉", u"康师傅红烧牛肉面", u"蒙牛纯牛奶", u"旺旺雪饼",
                                  u"海天酱油", u"维达抽纸", u"金龙鱼大米", u"鲁花花生油"};
const char16_t* const kUnits[] = {u"瓶", u"袋", u"箱", u"盒", u"桶"};
const char16_t* const kOrigins[] = {u"浙江杭州", u"天津", u"内蒙古呼和浩特", u"湖南长沙", u"广东佛山", u"黑龙江五常"};
const char16_t* const kOfficers[] = {u"李明", u"王芳", u"张伟"};
const char16_t* const kCategories[] = {u"饮料", u"食品", u"粮油", u"日用"};

QString s(const char16_t* text) { return QString::fromUtf16(text); }

// The Chinese cells of workbook row i (1-based below the heading), by column name.
std::vector<std::pair<const char*, QString>> chineseCells(int i)
{
    return {{"s1", s(kNames[i % 8]) + QString::number(i) + u'号'},
            {"s3", s(kUnits[i % 5])},
            {"s4", s(kOrigins[i % 6])},
            {"s5", i % 2 ? QStringLiteral("一级") : QStringLiteral("合格品")},
            {"s11", s(kOfficers[i % 3])},
            {"s13", s(kCategories[i % 4])}};
}

// The first wrong Chinese cell of the grid, or an empty text.
QString firstWrongCell(const pf::ReportView& grid)
{
    if (grid.rowCount() != kWorkbookRows)
        return QStringLiteral("%1 rows instead of %2").arg(grid.rowCount()).arg(kWorkbookRows);
    for (int i = 1; i <= kWorkbookRows; ++i)
        for (const auto& [column, expected] : chineseCells(i))
            if (grid.getItemString(i, column).value_or(QString()) != expected)
                return QStringLiteral("row %1 column %2").arg(i).arg(column);
    return {};
}

struct ImportGrid {
    std::unique_ptr<pf::ReportView> view;
    ImportGrid()
    {
        view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("idw_dw"));
        view->setDataObject(sourceFile("demo/psr/dinput01.psr"));
    }
};

void BM_WorkbookIntoGrid(benchmark::State& state)
{
    const QString book = sourceFile("bench/data/catalogue-10000.xls");
    QString wrong;
    for (auto _ : state) {
        ImportGrid grid;
        if (records::importFile(*grid.view, book) != kWorkbookRows) {
            state.SkipWithError("the workbook did not import");
            return;
        }
        state.PauseTiming();
        wrong = firstWrongCell(*grid.view);
        state.ResumeTiming();
    }
    if (!wrong.isEmpty()) state.SkipWithError(("wrong cell: " + wrong).toStdString().c_str());
    state.counters["rows"] = kWorkbookRows;
}

// catdoc's converter on the same file: the time to beat (it gets Chinese wrong).
void BM_Xls2csvSameWorkbook(benchmark::State& state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xls2csv"));
    if (program.isEmpty()) {
        state.SkipWithError("xls2csv (catdoc) is not installed");
        return;
    }
    const QString book = sourceFile("bench/data/catalogue-10000.xls");
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, {QStringLiteral("-d"), QStringLiteral("utf-8"), book});
        p.waitForFinished(-1);
    }
}

constexpr int kExportRows = 32767;

// A grid of 32,767 catalogue rows.
std::unique_ptr<pf::ReportView> catalogueGrid()
{
    auto view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
    view->setDataObject(sourceFile("demo/psr/main01.psr"));
    QList<QStringList> rows;
    rows.reserve(kExportRows);
    for (int i = 1; i <= kExportRows; ++i)
        rows.append({QString::number(i), QStringLiteral("农夫山泉矿泉水%1").arg(i), QStringLiteral("550ml"),
                     QStringLiteral("瓶"), QStringLiteral("浙江"), QStringLiteral("一级"), QStringLiteral("2.50"),
                     QStringLiteral("2.00"), QStringLiteral("6921168509256"), QStringLiteral("3.00"),
                     QStringLiteral("1.80"), QStringLiteral("张三"), QStringLiteral("A%1").arg(i),
                     QStringLiteral("饮料"), QString()});
    view->importRows(rows);
    return view;
}

// Write the export file as the export does: headings, then every row's shown
// values through describe, a TAB after each field, GB18030 with CR LF.
void writeExportFile(const pf::ReportView& view, const QString& path)
{
    const auto& columns = view.layout()->table.columns;
    pf::files::TextWriter out;
    out.open(path);
    QString line;
    for (const auto& c : columns) line += view.describe(c.name + QStringLiteral("_t.text")) + u'\t';
    out.writeLine(line);
    for (long r = 1; r <= view.rowCount(); ++r) {
        line.clear();
        for (const auto& c : columns)
            line += view.describe(QStringLiteral("evaluate('LookUpDisplay(%1)',%2)").arg(c.name).arg(r)) + u'\t';
        out.writeLine(line);
    }
}

void BM_ExportFileWritten(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto grid = catalogueGrid();
    for (auto _ : state) writeExportFile(*grid, dir.filePath("export.txt"));
    state.counters["rows"] = kExportRows;
}

void BM_ExportFileReadBack(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.txt");
    writeExportFile(*catalogueGrid(), path);
    for (auto _ : state) {
        ImportGrid grid;
        if (records::importFile(*grid.view, path) != kExportRows) {
            state.SkipWithError("the export file did not read back");
            return;
        }
    }
    state.counters["rows"] = kExportRows;
}

BENCHMARK(BM_WorkbookIntoGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xls2csvSameWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFileWritten)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportFileReadBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
