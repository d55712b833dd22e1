// Start-up on real processes and a real catalogue file: one copy at a time,
// the connection, and main01 opening with its full title.
#include "support/shop_fixture.h"

#include "app/globals.h"
#include "app/welkrona.h"
#include "catalogue/main01.h"
#include "platform/runtime/application.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_lookup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace test;

namespace {

// The built program, started in a folder with its dialogs written to stderr.
class Program {
public:
    explicit Program(const QString& folder, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIVOMA_DIALOGS_TO_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(TIVOMA_BINARY), arguments);
        process.waitForStarted(10000);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    bool finished(int ms = 15000) { return process.waitForFinished(ms); }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }
    // The dialogs the program showed, one line each (Qt's own warnings left out).
    QString dialogs()
    {
        QStringList shown;
        for (const QString& line : errors().split(u'\n'))
            if (line.startsWith("messagebox\t"))
                shown << line;
        return shown.join(u'\n');
    }
    QProcess process;
};

bool waitFor(const std::function<bool()>& condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

const QString kRefusal = QStringLiteral("messagebox\t提示信息\tTivoma已经运行！");

class StartupTest : public ShopFixture {};

} // namespace

TEST(MainWindowTitle, CarriesTheSupportLineExactly)
{
    EXPECT_EQ(mainWindowTitle(),
              QStringLiteral("Tivoma1.39R1(Orlenta)         技术支持  QQ群:000000  QQ:000000"));
}

TEST_F(StartupTest, SecondProcessIsRefusedWhileTheFirstsMain01IsOpenAndStartsAfter)
{
    Program first(shopPath());
    ASSERT_TRUE(waitFor([] { return pf::findWindow(mainWindowTitle()); }))
        << first.errors().toStdString();
    EXPECT_EQ(first.process.state(), QProcess::Running);

    {
        Program second(shopPath());
        ASSERT_TRUE(second.finished());
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_EQ(second.dialogs(), kRefusal);
    }

    // The first copy ends (its lock dies with it): a new copy starts and opens main01.
    first.process.kill();
    ASSERT_TRUE(first.finished());
    EXPECT_FALSE(pf::findWindow(mainWindowTitle()));
    Program third(shopPath());
    EXPECT_TRUE(waitFor([] { return pf::findWindow(mainWindowTitle()); })) << third.errors().toStdString();
    EXPECT_EQ(third.process.state(), QProcess::Running);
}

TEST_F(StartupTest, OfTwentyCopiesStartedAtOnceExactlyOneOpens)
{
    std::vector<std::unique_ptr<Program>> copies;
    for (int i = 0; i < 20; ++i)
        copies.push_back(std::make_unique<Program>(shopPath()));
    // A copy still running after the wait has passed the test and opened main01.
    const auto stillRunning = [&] {
        int running = 0;
        for (auto& copy : copies) {
            copy->process.waitForFinished(1);
            running += copy->process.state() == QProcess::NotRunning ? 0 : 1;
        }
        return running;
    };
    ASSERT_TRUE(waitFor([&] { return stillRunning() <= 1 && pf::findWindow(mainWindowTitle()); }, 60000));
    QThread::msleep(300);
    ASSERT_EQ(stillRunning(), 1);
    int running = 0, refused = 0;
    for (auto& copy : copies) {
        if (copy->process.state() == QProcess::Running) {
            ++running;
        } else {
            EXPECT_EQ(copy->dialogs(), kRefusal);
            ++refused;
        }
    }
    EXPECT_EQ(running, 1);
    EXPECT_EQ(refused, 19);
}

TEST_F(StartupTest, CommandLineArgumentsNeverReachQt)
{
    // Qt would mirror every window for "-reverse" and abort on an unknown platform.
    Program program(shopPath(), {"-reverse", "-platform", "nope", "-style", "none", "whatever"});
    EXPECT_TRUE(waitFor([] { return pf::findWindow(mainWindowTitle()); })) << program.errors().toStdString();
    EXPECT_EQ(program.process.state(), QProcess::Running);
    EXPECT_EQ(program.dialogs(), "");
}

TEST_F(StartupTest, ProcessIsRefusedByThisProcesssMain01UntilItCloses)
{
    startProgram();
    ASSERT_TRUE(main01 && main01->isOpen());
    EXPECT_EQ(main01->title(), mainWindowTitle());
    {
        Program second(shopPath());
        ASSERT_TRUE(second.finished());
        EXPECT_EQ(second.dialogs(), kRefusal);
    }
    // main01 closed while another top-level window stays open: no longer found.
    QPointer<Main01> keep = main01;
    pf::close(main01);
    pump();
    EXPECT_FALSE(pf::findWindow(mainWindowTitle()));
    Program next(shopPath());
    EXPECT_TRUE(waitFor([] { return pf::findWindow(mainWindowTitle()); })) << next.errors().toStdString();
}

TEST_F(StartupTest, SecondInstanceInProcessShowsTheRefusalBeforeTouchingTheDatabase)
{
    startProgram();
    dialogs().clear();
    Welkrona second;
    sqlca->DBParm.clear(); // a connect attempt would now fail loudly
    second.open(QStringLiteral("--any argument"));
    EXPECT_FALSE(second.started());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "提示信息");
    EXPECT_EQ(dialogs().messages[0].text, "Tivoma已经运行！");
    EXPECT_TRUE(sqlca->DBParm.isEmpty());
    EXPECT_TRUE(pf::Application::instance()->ended());
}

TEST_F(StartupTest, StartsConnectedWithTheOriginalsSettings)
{
    sqlca->disconnect();
    startProgram();
    EXPECT_TRUE(app.started());
    EXPECT_EQ(sqlca->DBMS, "OLE DB");
    EXPECT_FALSE(sqlca->autoCommit());
    EXPECT_EQ(sqlca->DBParm, "PROVIDER='Microsoft.Jet.OLEDB.4.0',DATASOURCE='Welkrona.mdb'");
    EXPECT_TRUE(sqlca->isConnected());
    EXPECT_EQ(QFileInfo(sqlca->dataSourcePath()), QFileInfo(shopPath("Welkrona.mdb")));
    ASSERT_EQ(pf::openWindows().size(), 1u);
    EXPECT_EQ(pf::openWindows()[0], main01.data());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(StartupTest, MissingOrBrokenCatalogueGivesConnectionErrorAndNoWindow)
{
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> prepare;
        bool fileAfter;
    };
    const std::vector<Case> cases = {
        {"missing", [](const QString&) {}, false},
        {"not a database",
         [](const QString& f) {
             QFile file(f + "/Welkrona.mdb");
             file.open(QIODevice::WriteOnly);
             file.write("Standard Jet DB\0 this is an Access file, not ours", 48);
         },
         true},
        {"empty file",
         [](const QString& f) {
             QFile file(f + "/Welkrona.mdb");
             file.open(QIODevice::WriteOnly);
         },
         true},
        {"a folder", [](const QString& f) { QDir(f).mkdir("Welkrona.mdb"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = shopPath(QStringLiteral("case-%1").arg(&c - cases.data()));
        QDir().mkpath(folder);
        c.prepare(folder);
        const QByteArray before = fileBytes(folder + "/Welkrona.mdb");
        Program program(folder);
        ASSERT_TRUE(program.finished());
        EXPECT_EQ(program.process.exitCode(), 0);
        const QString err = program.dialogs();
        EXPECT_TRUE(err.startsWith("messagebox\t连接错误\t")) << err.toStdString();
        EXPECT_TRUE(err.contains("Welkrona.mdb")) << err.toStdString();
        EXPECT_FALSE(pf::findWindow(mainWindowTitle()));
        EXPECT_EQ(QFileInfo::exists(folder + "/Welkrona.mdb"), c.fileAfter);
        EXPECT_EQ(fileBytes(folder + "/Welkrona.mdb"), before);
    }
}

TEST_F(StartupTest, ConnectionErrorInProcessEndsWithoutAWindow)
{
    sqlca->disconnect();
    QFile::remove(shopPath("Welkrona.mdb"));
    startProgram();
    EXPECT_FALSE(app.started());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "连接错误");
    EXPECT_EQ(dialogs().messages[0].text, sqlca->SQLErrText);
    EXPECT_TRUE(pf::openWindows().empty());
    EXPECT_FALSE(QFileInfo::exists(shopPath("Welkrona.mdb")));
    EXPECT_TRUE(pf::Application::instance()->ended());
}
