// A batch whose printer stops taking its labels partway, at the tests' own
// print server or at a PDF file: the labels that reached the printer are
// exactly the ones the message says were printed, in order; the catalogue
// grid and the label window stand on the first label not printed, so that
// the next batch goes on exactly there: no label twice, none skipped.
#include "label_run_fixture.h"

#include "platform/runtime/application.h"
#include "support/print_server.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QThread>

#include <sys/inotify.h>
#include <unistd.h>

namespace test {
namespace {

const QString kQueue = QStringLiteral("TivomaTestPdf");

enum class Fault { QueueRefuses, ServerStops, FileUnwritable };

struct FailureCase {
    const char* what;
    Fault fault;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

// How often a PDF file was written whole (closed after writing), as the file
// system saw it; the watch ends with the folder.
class FileWrites {
public:
    FileWrites(const QString& folder, const QString& name) : m_name(name.toLocal8Bit())
    {
        m_fd = inotify_init1(IN_NONBLOCK);
        // Opens are watched too: the kernel folds repeated identical events into one.
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_WRITE);
    }
    ~FileWrites() { ::close(m_fd); }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if ((event->mask & IN_CLOSE_WRITE) && event->len && m_name == event->name) ++m_count;
                p += sizeof(inotify_event) + event->len;
            }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

class BatchFailure : public LabelRunTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override
    {
        LabelRunTest::SetUp();
        if (toFile()) {
            QDir().mkpath(shopPath("out"));
            pf::setPrintToPdf(shopPath("out/label.pdf"));
            m_writes = std::make_unique<FileWrites>(shopPath("out"), QStringLiteral("label.pdf"));
            return;
        }
        if (const QString why = m_server.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(m_server.addQueue(kQueue)) << cupsLastErrorString();
        pf::setPrintToPdf(QString());
        pf::printer().setPrinterName(kQueue);
        ASSERT_EQ(pf::printer().printerName(), kQueue);
    }

    bool toFile() const { return GetParam().fault == Fault::FileUnwritable; }

    void breakPrinter()
    {
        // Between two jobs: the jobs on their way arrive first. (Of a job cut
        // off halfway nobody can know whether the printer took it.)
        QThread::msleep(300);
        switch (GetParam().fault) {
        case Fault::QueueRefuses: ASSERT_TRUE(m_server.ask(IPP_OP_CUPS_REJECT_JOBS, kQueue)); break;
        case Fault::ServerStops: m_server.stop(); break;
        case Fault::FileUnwritable: ASSERT_TRUE(QDir(shopPath("out")).removeRecursively()); break;
        }
    }

    void mendPrinter()
    {
        switch (GetParam().fault) {
        case Fault::QueueRefuses: ASSERT_TRUE(m_server.ask(IPP_OP_CUPS_ACCEPT_JOBS, kQueue)); break;
        case Fault::ServerStops: ASSERT_EQ(m_server.start(), QString()); break;
        case Fault::FileUnwritable:
            ASSERT_TRUE(QDir().mkpath(shopPath("out")));
            m_earlierWrites += m_writes->count();
            m_writes = std::make_unique<FileWrites>(shopPath("out"), QStringLiteral("label.pdf"));
            break;
        }
    }

    // The labels that reached the printer so far: how many, and the catalogue
    // rows of those whose content can still be read (a file keeps only the last).
    std::pair<int, std::vector<long>> received()
    {
        std::vector<long> rows;
        if (toFile()) {
            const QString pdf = shopPath("out/label.pdf");
            if (QFileInfo::exists(pdf)) rows.push_back(rowOfPrintedLabel(pdf));
            return {m_earlierWrites + m_writes->count(), rows};
        }
        EXPECT_TRUE(m_server.waitUntilIdle()) << m_server.errorLog().toStdString();
        const QStringList jobs = m_server.jobsOut(kQueue);
        for (const QString& job : jobs) rows.push_back(rowOfPrintedLabel(job));
        return {int(jobs.size()), rows};
    }

    static std::vector<long> rows(long first, long last)
    {
        std::vector<long> r;
        for (long row = first; row <= last; ++row) r.push_back(row);
        return r;
    }

    PrintServer m_server;
    std::unique_ptr<FileWrites> m_writes;
    int m_earlierWrites = 0;
};

TEST_P(BatchFailure, WhatWentOutIsWhatTheMessageSaysAndTheNextBatchGoesOnFromThere)
{
    constexpr int kLabels = 20, kPauseAt = 5, kFaultAt = 10;
    startWithProducts(kLabels);
    LabelWindow* w = openOnRow("w_102", 1);
    ASSERT_TRUE(w);
    w->sle_2->setText(QString::number(kLabels));
    recordPrints(w, [this](int label) {
        // Pauses let the run hand out the labels it holds (the next label
        // after a pause goes with them) and the printer take them, so that
        // some labels went out before the printer fails.
        if (label == kPauseAt || label == kPauseAt + 2) QThread::msleep(300);
        if (label == kFaultAt) breakPrinter();
    });
    buttonNamed(w, "cb_5")->click();
    pump();

    ASSERT_EQ(dialogs().messages.size(), 1u);
    const ShownMessage said = dialogs().messages[0];
    EXPECT_EQ(said.title, QStringLiteral("提示信息"));
    EXPECT_TRUE(said.text.startsWith(QStringLiteral("打印失败："))) << said.text.toStdString();
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("已打印 (\\d+) 张")).match(said.text);
    ASSERT_TRUE(count.hasMatch()) << said.text.toStdString();
    const int printed = count.captured(1).toInt();
    // Labels 1 to 6 went out before the pause's end was noticed; label 10 at the latest was refused.
    EXPECT_GE(printed, kPauseAt + 1);
    EXPECT_LT(printed, kFaultAt + 1);

    // The first label not printed: named, and the grid and the window on it.
    const long next = printed + 1;
    EXPECT_TRUE(said.text.contains(QStringLiteral("流水号 %1（商品%2）").arg(idOfRow(next)).arg(next - 1)))
        << said.text.toStdString();
    EXPECT_EQ(gridRow(), next);
    EXPECT_EQ(shownId(w), idOfRow(next));
    EXPECT_EQ(w->productId(), idOfRow(next));

    if (GetParam().fault == Fault::ServerStops) mendPrinter(); // its jobs not yet printed come out now
    auto [jobs, rowsOut] = received();
    EXPECT_EQ(jobs, printed);
    if (toFile()) EXPECT_TRUE(rowsOut.empty()); // the file went with its folder
    else EXPECT_EQ(rowsOut, rows(1, printed));

    // The printer mended, the next batch prints the rest: every label once, in order.
    if (GetParam().fault != Fault::ServerStops) mendPrinter();
    dialogs().clear();
    w->sle_2->setText(QString::number(kLabels - printed));
    buttonNamed(w, "cb_5")->click();
    pump();
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages[0].text.toStdString();
    std::tie(jobs, rowsOut) = received();
    EXPECT_EQ(jobs, kLabels);
    if (toFile()) EXPECT_EQ(rowsOut, std::vector<long>{kLabels});
    else EXPECT_EQ(rowsOut, rows(1, kLabels));
    EXPECT_EQ(gridRow(), kLabels);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, BatchFailure,
    ::testing::Values(FailureCase{"the queue stops taking jobs", Fault::QueueRefuses},
                      FailureCase{"the print server stops", Fault::ServerStops},
                      FailureCase{"the PDF file cannot be written", Fault::FileUnwritable}));

} // namespace
} // namespace test
