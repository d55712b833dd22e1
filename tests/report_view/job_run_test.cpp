// A run of print jobs: each job reaches its destination as a document of its
// own, in order, drawn exactly as a single print draws it; a refused job is
// told once and the jobs after it never go out.
#include "view_fixture.h"

#include "platform/report/view/job_run.h"
#include "platform/report/view/report_print.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace viewtest {
namespace {

class JobRunTest : public ViewTest {
protected:
    void SetUp() override { load("label.psr", "1\t苹果汁\t690123456789"); }

    // One job of the label showing `name`, to the PDF file `pdf`.
    pf::report::PrintResult printJob(const QString& name, const QString& pdf)
    {
        widget()->store()->setItem(1, 1, name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return pf::report::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(), printer,
                                       false, nullptr);
    }
    static int pages(const QString& pdf) { return int(pdfText(pdf).count(u'\f')); }
};

TEST_F(JobRunTest, EachJobIsItsOwnOnePageDocumentInOrderDrawnAsASinglePrint)
{
    ASSERT_EQ(printJob(QStringLiteral("单独"), path("single.pdf")).code, 1);
    {
        pf::report::JobRun run;
        for (int i = 1; i <= 3; ++i)
            ASSERT_EQ(printJob(QStringLiteral("商品%1").arg(i), path(QStringLiteral("job%1.pdf").arg(i))).code, 1);
        // Held until the run hands them out.
        EXPECT_FALSE(QFileInfo::exists(path("job1.pdf")));
        ASSERT_EQ(printJob(QStringLiteral("单独"), path("same.pdf")).code, 1);
        EXPECT_EQ(run.finish(), QString());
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

TEST_F(JobRunTest, ARefusedJobIsToldOnceAndTheJobsAfterItNeverGoOut)
{
    QDir(path("gone")).mkpath(".");
    {
        pf::report::JobRun run;
        ASSERT_EQ(printJob(QStringLiteral("甲"), path("a.pdf")).code, 1);
        ASSERT_EQ(printJob(QStringLiteral("乙"), path("gone/b.pdf")).code, 1);
        ASSERT_EQ(printJob(QStringLiteral("丙"), path("c.pdf")).code, 1);
        // The folder goes away before the run hands its jobs out.
        ASSERT_TRUE(QDir(path("gone")).removeRecursively());
        const QString failure = run.finish();
        EXPECT_TRUE(failure.startsWith(QStringLiteral("打印失败："))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(path("gone/b.pdf"))) << failure.toStdString();
        EXPECT_EQ(run.finish(), QString()); // told once
        // A later job of the failed run is refused with the same reason.
        const pf::report::PrintResult later = printJob(QStringLiteral("丁"), path("d.pdf"));
        EXPECT_EQ(later.code, -1);
        EXPECT_EQ(later.error, failure);
    }
    EXPECT_TRUE(pdfText(path("a.pdf")).contains(QStringLiteral("甲")));
    EXPECT_FALSE(QFileInfo::exists(path("c.pdf")));
    EXPECT_FALSE(QFileInfo::exists(path("d.pdf")));
}

TEST_F(JobRunTest, AFileThatCannotBeWrittenRefusesItsJobAtOnce)
{
    pf::report::JobRun run;
    ASSERT_EQ(printJob(QStringLiteral("甲"), path("a.pdf")).code, 1);
    const pf::report::PrintResult refused = printJob(QStringLiteral("乙"), path("missing/b.pdf"));
    EXPECT_EQ(refused.code, -1);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("打印失败："))) << refused.error.toStdString();
    EXPECT_EQ(run.finish(), QString()); // already told by the print
    // The job before the refused one still went out.
    EXPECT_TRUE(pdfText(path("a.pdf")).contains(QStringLiteral("甲")));
}

} // namespace
} // namespace viewtest
