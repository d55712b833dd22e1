// A run of print jobs to PDF files: each job reaches its file as a document
// of its own, in order, drawn exactly as a single print draws it; from the
// first job that cannot be written on, nothing more goes out, and the run
// says which job that was.
#include "view_fixture.h"

#include "platform/print/destination.h"
#include "platform/print/pdf_split.h"
#include "platform/print/report_print.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace viewtest {
namespace {

class PrintRunTest : public ViewTest {
protected:
    void SetUp() override { load("label.psr", "1\t苹果汁\t690123456789"); }

    // One job of the label showing `name`, to the PDF file `pdf`.
    pf::print::PrintResult printJob(const QString& name, const QString& pdf, pf::print::PrintRun* run)
    {
        widget()->store()->setItem(1, 1, name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return pf::print::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(), printer, run,
                                      false, nullptr);
    }
    static int pages(const QString& pdf) { return int(pdfText(pdf).count(u'\f')); }
};

TEST_F(PrintRunTest, EachJobIsItsOwnOnePageDocumentInOrderDrawnAsASinglePrint)
{
    ASSERT_EQ(printJob(QStringLiteral("单独"), path("single.pdf"), nullptr).code, 1);
    {
        pf::print::PrintRun run;
        for (int i = 1; i <= 3; ++i)
            ASSERT_EQ(printJob(QStringLiteral("商品%1").arg(i), path(QStringLiteral("job%1.pdf").arg(i)), &run).code, 1);
        // Held until the run hands them out.
        EXPECT_FALSE(QFileInfo::exists(path("job1.pdf")));
        ASSERT_EQ(printJob(QStringLiteral("单独"), path("same.pdf"), &run).code, 1);
        EXPECT_EQ(run.finish(), QString());
        EXPECT_EQ(run.printed(), 4);
        EXPECT_EQ(run.firstRefused(), -1);
    }
    for (int i = 1; i <= 3; ++i) {
        const QString pdf = path(QStringLiteral("job%1.pdf").arg(i));
        EXPECT_EQ(pages(pdf), 1) << i;
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("商品%1").arg(i))) << text.toStdString();
        for (int other = 1; other <= 3; ++other)
            if (other != i) EXPECT_FALSE(text.contains(QStringLiteral("商品%1").arg(other))) << i;
    }
    const QImage single = pdfImage(path("single.pdf"), 150), same = pdfImage(path("same.pdf"), 150);
    ASSERT_FALSE(single.isNull());
    EXPECT_EQ(same, single);
}

TEST_F(PrintRunTest, FromTheFirstJobNotWrittenOnNothingGoesOut)
{
    QDir(path("gone")).mkpath(".");
    pf::print::PrintRun run;
    ASSERT_EQ(printJob(QStringLiteral("甲"), path("a.pdf"), &run).code, 1);
    ASSERT_EQ(printJob(QStringLiteral("乙"), path("gone/b.pdf"), &run).code, 1);
    ASSERT_EQ(printJob(QStringLiteral("丙"), path("c.pdf"), &run).code, 1);
    // The folder goes away before the run hands its jobs out.
    ASSERT_TRUE(QDir(path("gone")).removeRecursively());
    const QString failure = run.finish();
    EXPECT_TRUE(failure.startsWith(QStringLiteral("打印失败："))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(path("gone/b.pdf"))) << failure.toStdString();
    EXPECT_EQ(run.printed(), 1);
    EXPECT_EQ(run.firstRefused(), 1);
    // A later job of the failed run is refused with the same reason.
    const pf::print::PrintResult later = printJob(QStringLiteral("丁"), path("d.pdf"), &run);
    EXPECT_EQ(later.code, -1);
    EXPECT_EQ(later.error, failure);
    EXPECT_EQ(run.finish(), failure);
    EXPECT_EQ(run.jobs(), 4);

    EXPECT_TRUE(pdfText(path("a.pdf")).contains(QStringLiteral("甲")));
    EXPECT_FALSE(QFileInfo::exists(path("c.pdf")));
    EXPECT_FALSE(QFileInfo::exists(path("d.pdf")));
}

TEST_F(PrintRunTest, NeedsNoTemporaryFolderAndSaysAFullDiskInTheShopsWords)
{
    // No temporary folder can be made: the run needs none.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/dev/null/no-folder");
    pf::print::PrintRun run;
    const pf::print::PrintResult printed = printJob(QStringLiteral("甲"), path("a.pdf"), &run);
    // A disk that is full (/dev/full is one for every write).
    const pf::print::PrintResult full = printJob(QStringLiteral("乙"), QStringLiteral("/dev/full"), &run);
    const QString failure = run.finish();
    qputenv("TMPDIR", tmp);
    EXPECT_EQ(printed.code, 1) << printed.error.toStdString();
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(failure, QStringLiteral("打印失败：无法写入“/dev/full”（磁盘已满）。"));
    EXPECT_EQ(run.printed(), 1);
    EXPECT_TRUE(pdfText(path("a.pdf")).contains(QStringLiteral("甲")));

    // A document that cannot be split says so in words too.
    QString why;
    EXPECT_TRUE(pf::print::splitPdf("not a PDF document", {{0, 1}}, &why).empty());
    EXPECT_EQ(why, QStringLiteral("文档无法分成单张"));
}

TEST(JobOptions, ThePrintersSettingsDecideAndTheInstanceFillsInTheRest)
{
    pf::print::Destination where;
    where.printer = QStringLiteral("Label/narrow");
    where.instanceOptions = {{"print-quality", "5"}, {"media", "A5"}, {"sides", "two-sided-long-edge"}};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const pf::print::JobOptions options = pf::print::jobOptions(where, printer);
    const auto value = [&](const char* name) {
        for (const auto& [n, v] : options)
            if (n == name) return v;
        return QByteArray("(none)");
    };
    EXPECT_EQ(value("media"), "A4");
    EXPECT_EQ(value("landscape"), "true");
    // No one chose the sides: the instance's hold.
    EXPECT_EQ(value("sides"), "two-sided-long-edge");
    EXPECT_EQ(value("print-quality"), "5");
    EXPECT_EQ(where.queue(), "Label");
}

} // namespace
} // namespace viewtest
