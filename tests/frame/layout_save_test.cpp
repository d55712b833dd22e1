// The layout save command: writes the adjusted layout back atomically, and when
// it cannot, leaves the file as it was and says why.
#include "support/shop_fixture.h"
#include "frame_windows.h"

#include "frame/frame.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <sys/stat.h>
#include <unistd.h>

using namespace test;

namespace {

// Opens a probe window with the d102 layout loaded and its save button wired to frame::layoutSave.
// The button reads the key member at the click, not at set-up.
class LayoutSaveTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        window = new LayoutProbe();
        pf::openWindow(window, nullptr);
        // dw_1 is null until the window's create() has run, so the layout is loaded only after
        // openWindow.
        window->dw_1->setDataObject(frame::layoutLookup("d102"));
        window->cb_6->clicked = [this] { frame::layoutSave(window->dw_1, key); };
    }
    QPointer<LayoutProbe> window;
    QString key = QStringLiteral("d102");
};

} // namespace

TEST_F(LayoutSaveTest, SavedAdjustmentShowsWhenTheLayoutIsLoadedAgain)
{
    ASSERT_TRUE(window->dw_1->lastError().isEmpty()) << window->dw_1->lastError().toStdString();
    // An empty result from modify means that the change was accepted.
    ASSERT_EQ(window->dw_1->modify("datawindow.detail.height=777"), "");
    window->cb_6->click();
    EXPECT_TRUE(dialogs().messages.empty());

    // The second window loads the layout from disk, so 777 can only have come through the saved
    // file.
    QPointer<LayoutProbe> again = new LayoutProbe("again");
    pf::openWindow(again, nullptr);
    again->dw_1->setDataObject(frame::layoutLookup("d102"));
    EXPECT_EQ(again->dw_1->describe("datawindow.detail.height"), "777");
}

TEST_F(LayoutSaveTest, SaveFollowsTheSettingsValueAtTheClick)
{
    // The setting changes after the layout was loaded from psr/d102.psr. The save has to look the
    // path up again and write to the new place.
    writeReportIni("[report]\nd102=adjusted\\d102.psr\n");
    // The folder is made beforehand because a save into a missing sub-folder is refused, as the
    // failure cases below show.
    QDir().mkpath(shopPath("psr/adjusted"));
    window->cb_6->click();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(QFileInfo::exists(shopPath("psr/adjusted/d102.psr")));
}

TEST_F(LayoutSaveTest, FailedSaveLeavesTheFileAndSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void(LayoutSaveTest&)> prepare;
        QString reason; // part of the message text
    };
    const QString original = shopPath("psr/d102.psr");
    // With the key missing, the lookup gives the psr folder itself, hence the reason "是文件夹". The
    // read-only case must be found by looking at the permissions when the tests run as root,
    // because root's writes are not stopped by mode bits.
    const std::vector<Case> cases = {
        {"missing key", [](LayoutSaveTest& t) { t.writeReportIni("[report]\nd103=d103.psr\n"); },
         QStringLiteral("是文件夹")},
        {"read-only file",
         [&](LayoutSaveTest&) { QFile::setPermissions(original, QFile::ReadOwner | QFile::ReadUser); },
         QStringLiteral("只读")},
        {"no psr folder",
         [](LayoutSaveTest& t) {
             const QString elsewhere = t.shopPath("elsewhere");
             QDir().mkpath(elsewhere);
             // The lookup starts from the current directory, so moving to a folder without psr is
             // enough to make the layout folder missing.
             QDir::setCurrent(elsewhere);
         },
         QStringLiteral("找不到格式文件夹")},
        {"sub-folder missing", [](LayoutSaveTest& t) { t.writeReportIni("[report]\nd102=gone\\d102.psr\n"); },
         QStringLiteral("找不到文件夹")},
        {"a pipe in place of the file",
         [](LayoutSaveTest& t) {
             // A failed ASSERT returns from this lambda only; the loop would still go on to the
             // click.
             ASSERT_EQ(::mkfifo(t.shopPath("psr/pipe.psr").toUtf8().constData(), 0644), 0);
             t.writeReportIni("[report]\nd102=pipe.psr\n");
         },
         QStringLiteral("不是普通文件")},
        {"value names a folder",
         [](LayoutSaveTest& t) {
             QDir().mkpath(t.shopPath("psr/sub"));
             t.writeReportIni("[report]\nd102=sub\n");
         },
         QStringLiteral("是文件夹")},
        // Last: it leaves the window without a layout.
        {"no layout in the window",
         [this](LayoutSaveTest&) { window->dw_1->setDataObject(shopPath("psr/none.psr")); },
         QStringLiteral("窗口中没有加载格式")},
    };
    // Read once before the loop, as several cases overwrite the settings file.
    const QByteArray ini = fileBytes(shopPath("psr/report.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case changed: the directory, the settings and the write
        // permission. Without this a later case could fail for an earlier case's reason.
        QDir::setCurrent(shopPath());
        writeReportIni(QString::fromUtf8(ini));
        QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser);
        // Taken before prepare runs, so the comparison covers the whole case and not just the
        // click.
        const QByteArray before = fileBytes(original);
        dialogs().clear();
        c.prepare(*this);
        window->cb_6->click();
        EXPECT_EQ(fileBytes(original), before);
        // One click must give exactly one message; the list was cleared above.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].title, "保存调整格式");
        EXPECT_TRUE(dialogs().messages[0].text.startsWith("格式没有保存：")) << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.reason)) << dialogs().messages[0].text.toStdString();
        EXPECT_TRUE(window->isOpen());
    }
}

TEST_F(LayoutSaveTest, SavedFileKeepsItsOwnerGroupAndMode)
{
    const QByteArray path = shopPath("psr/d102.psr").toUtf8();
    // Ids other than the test's own, which takes root rights. A save that puts a new file in place
    // of the old one would otherwise leave the saving user's ids on it.
    ASSERT_EQ(::chown(path.constData(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    ASSERT_EQ(window->dw_1->modify("datawindow.detail.height=321"), "");
    window->cb_6->click();
    EXPECT_TRUE(dialogs().messages.empty());
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // Shows that the save took place; an untouched file would pass the owner and mode checks as
    // well.
    EXPECT_TRUE(fileBytes(shopPath("psr/d102.psr")).contains("321"));
}

TEST_F(LayoutSaveTest, APipeNamedAsTheLayoutOpensAnEmptyViewWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(shopPath("psr/pipe.psr").toUtf8().constData(), 0644), 0);
    window->dw_1->setDataObject(shopPath("psr/pipe.psr")); // a blocking open would never return
    EXPECT_TRUE(window->dw_1->lastError().contains(QStringLiteral("不是普通文件")))
        << window->dw_1->lastError().toStdString();
    EXPECT_EQ(window->dw_1->rowCount(), 0);
}
