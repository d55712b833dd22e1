// An export that cannot be written says so, leaves no file that looks
// complete and returns -1; an export ended by closing a window leaves no file
// either; a second export while one runs is refused.
#include "export_probe.h"
#include "support/shop_fixture.h"

#include "catalogue/main01.h"
#include "records/gf_export_data.h"
#include "records/w_jdt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <iostream>
#include <unistd.h>

namespace {

// Gives each test a probe window whose dw_1 is exported, and keeps track of the file systems a
// test mounts so that TearDown can release them.
class ExportFailureTest : public test::ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        insertProducts(1000, 2000);
        probe = test::openExportProbe(test::sourcePath(QStringLiteral("demo/psr/main01.psr")),
                                      QStringLiteral("%"));
    }
    void TearDown() override
    {
        // Unmounts before the base class tears down, because a folder with something mounted on it
        // cannot be removed.
        for (const QString& mount : mounts)
            QProcess::execute(QStringLiteral("umount"), {mount});
        ShopFixture::TearDown();
    }

    // A small tmpfs in the shop folder (root only); empty when none can be made.
    QString mountTmpfs(const QString& options)
    {
        if (geteuid() != 0)
            return {};
        const QString dir = shopPath(QStringLiteral("mnt%1").arg(mounts.size()));
        QDir().mkpath(dir);
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "tmpfs", dir}) != 0)
            return {};
        // Only a mount that succeeded is noted, so TearDown never unmounts a plain folder. After a
        // failure the next call uses the same folder name again.
        mounts << dir;
        return dir;
    }

    test::ExportProbe* probe = nullptr;
    QStringList mounts;
};

} // namespace

TEST_F(ExportFailureTest, AFileThatCannotBeWrittenIsReportedAndLeftAbsent)
{
    struct Case {
        const char* what;
        QString folder;  // empty: this case cannot be set up here
        QString path;
    };
    std::vector<Case> cases;

    QString readOnly = mountTmpfs(QStringLiteral("ro,size=64k"));
    // Permission bits do not stop root, so the locked folder stands in only for other users. Root
    // without a working mount gets an empty folder, and the case is skipped.
    if (readOnly.isEmpty() && geteuid() != 0) {
        readOnly = shopPath(QStringLiteral("locked"));
        QDir().mkpath(readOnly);
        // Reading and entering stay allowed because the test lists the folder before and after the
        // export; only creating files in it is barred.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    cases.push_back({"read-only folder", readOnly, readOnly + QStringLiteral("/out.txt")});
    const QString full = mountTmpfs(QStringLiteral("size=16k"));
    cases.push_back({"full disk", full, full + QStringLiteral("/out.txt")});
    const QString folder = shopPath(QStringLiteral("a_folder.txt"));
    QDir().mkpath(folder);
    cases.push_back({"path is a folder", shopPath(), folder});

    for (const Case& c : cases) {
        if (c.folder.isEmpty()) {
            std::cout << "[  SKIPPED ] " << c.what << ": needs root to mount a small tmpfs\n";
            continue;
        }
        dialogs().clear();
        dialogs().answerFile(1, c.path);
        // Hidden entries count too, so a temporary file left behind by the failed export would
        // show in the comparison below.
        const QStringList before = QDir(c.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(gf_export_data(*probe->dw_1), -1) << c.what;
        // Stops the test here when there is no message, as the checks below read messages[0].
        ASSERT_EQ(dialogs().messages.size(), 1u) << c.what;
        EXPECT_TRUE(dialogs().messages[0].text.contains(QDir::toNativeSeparators(c.path))) << c.what;
        EXPECT_FALSE(dialogs().messages[0].text.contains(QStringLiteral("成功"))) << c.what;
        // The reason follows the path, as the system gives it.
        const QString reason = dialogs().messages[0].text.section(u'\n', 1);
        EXPECT_FALSE(reason.isEmpty() || reason.contains(QStringLiteral("未知")) || reason.contains("Unknown"))
            << c.what << ": " << reason.toStdString();
        EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << c.what;
        EXPECT_FALSE(w_jdt && w_jdt->isOpen()) << c.what;
    }
}

TEST_F(ExportFailureTest, ClosingAWindowDuringTheExportEndsItWithoutAFile)
{
    startProgram();
    struct Case {
        const char* what;
        // A function rather than a pointer, so that w_jdt is read when the posted call runs, after
        // the export has had the chance to open it.
        std::function<pf::Window*()> window;
    };
    const Case cases[] = {
        {"the progress window", [] { return static_cast<pf::Window*>(w_jdt); }},
        {"main01", [] { return static_cast<pf::Window*>(main01); }},
        {"the exporting window", [this] { return static_cast<pf::Window*>(probe); }},
    };
    // The exporting window has to be the last case: every pass exports probe->dw_1, and nothing
    // opens the probe again once it is closed.
    for (const Case& c : cases) {
        const QString path = shopPath(QStringLiteral("out.txt"));
        dialogs().clear();
        dialogs().answerFile(1, path);
        QPointer<test::ExportProbe> exporting(probe);
        // Runs inside the export's first yield, as the user's click would.
        pf::post(exporting, [&c] { pf::close(c.window()); });
        EXPECT_EQ(gf_export_data(*probe->dw_1), -1) << c.what;
        EXPECT_FALSE(QFile::exists(path)) << c.what;
        // Whoever closes a window ended the export themselves, so no failure is reported.
        EXPECT_TRUE(dialogs().messages.empty()) << c.what;
        EXPECT_FALSE(w_jdt && w_jdt->isOpen()) << c.what;
    }
}

TEST_F(ExportFailureTest, ASecondExportWhileOneRunsIsRefused)
{
    const QString path = shopPath(QStringLiteral("out.txt"));
    dialogs().answerFile(1, path);
    dialogs().answerFile(1, shopPath(QStringLiteral("second.txt")));
    // Starts at a value that no check expects, so a posted call that never ran fails the test.
    int second = -2;
    // Posted before the first export starts, so it runs when that export yields and finds it still
    // under way.
    pf::post(probe, [this, &second] { second = gf_export_data(*probe->dw_1); });
    EXPECT_EQ(gf_export_data(*probe->dw_1), 1);
    EXPECT_EQ(second, 0);
    // Two answers are queued but one is asked for: the refusal comes before the file dialog. Its 0
    // also differs from the -1 of a failed export.
    EXPECT_EQ(dialogs().fileRequests.size(), 1u);
    EXPECT_FALSE(QFile::exists(shopPath(QStringLiteral("second.txt"))));
    // The first export must come out whole despite the second call: one line end per row and one
    // more, so 3 rows would give 4.
    EXPECT_EQ(test::fileBytes(path).count("\r\n"), 1 + probe->dw_1->rowCount());
}
