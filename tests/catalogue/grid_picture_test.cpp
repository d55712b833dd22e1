// The catalogue grid on screen is the grid as it holds its rows: after a new
// product is typed in and saved (and moves to its place by id), after a delete
// and after a save, the picture on screen equals a fresh drawing of the same
// state once one pacing interval has passed. Offscreen every paint covers the
// whole grid; on a real X server the closing cell editor paints only its own
// cell, so the test runs there as well.
#include "catalogue_fixture.h"

#include "platform/runtime/paint_pacing.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>

namespace test {
namespace {

class GridPicture : public CatalogueTest {
protected:
    QWidget* viewport() { return grid().viewWidget()->viewport(); }

    // What the screen shows of the grid: the window's pixels, as painted.
    QImage shown()
    {
        QWidget* top = viewport()->window();
        const QPoint at = viewport()->mapTo(top, QPoint(0, 0));
        return top->screen()
            ->grabWindow(top->winId(), at.x(), at.y(), viewport()->width(), viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The grid drawn afresh from what it holds now.
    QImage fresh() { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // After a pacing interval every change is drawn; the user makes no move meanwhile.
    void expectShownAsHeld(const char* step)
    {
        SCOPED_TRACE(step);
        for (int i = 0; i < 2; ++i) {
            QThread::msleep(pf::PaintPacing::kInterval.count() + 25);
            pump();
        }
        // On a real X server other programs' windows may lie over this one
        // for a moment: raised, what they hid is exposed and painted again.
        QImage screen, drawn;
        for (int attempt = 0; attempt < 3 && (screen.isNull() || screen != drawn); ++attempt) {
            viewport()->window()->raise();
            pump();
            screen = shown();
            drawn = fresh();
        }
        ASSERT_FALSE(screen.isNull());
        if (screen != drawn || qEnvironmentVariableIsSet("TIVOMA_KEEP_PICTURES")) {
            const QString base = QDir::temp().filePath(QStringLiteral("tivoma-grid-%1").arg(QLatin1String(step)));
            screen.save(base + QStringLiteral("-shown.png"));
            drawn.save(base + QStringLiteral("-fresh.png"));
            EXPECT_TRUE(screen == drawn) << "stale cells on screen: " << base.toStdString() << "-{shown,fresh}.png";
        }
    }
};

} // namespace

TEST_F(GridPicture, TheScreenShowsWhatTheGridHoldsAfterAddSaveDeleteAndSave)
{
    expectShownAsHeld("start");

    // 新增, then a product typed in cell by cell; 保存 puts it in its place by id.
    const long rows = grid().rowCount();
    click(w().cb_10);
    ASSERT_TRUE(typeIntoCell(rows + 1, QStringLiteral("id"), QStringLiteral("37")));
    ASSERT_TRUE(typeIntoCell(rows + 1, QStringLiteral("s1"), QStringLiteral("新到货品")));
    ASSERT_TRUE(typeIntoCell(rows + 1, QStringLiteral("s5"), QStringLiteral("一级")));
    ASSERT_TRUE(typeIntoCell(rows + 1, QStringLiteral("s6"), QStringLiteral("32.90")));
    click(w().cb_7);
    ASSERT_EQ(currentId(), 37);
    ASSERT_LT(grid().getRow(), rows + 1);
    expectShownAsHeld("add-save");

    // 删除 while a cell of the row is being edited: the next product moves up.
    const long row = grid().getRow();
    ASSERT_TRUE(clickCell(row, QStringLiteral("s1")));
    click(w().cb_11);
    ASSERT_NE(currentId(), 37);
    expectShownAsHeld("delete");

    click(w().cb_7);
    EXPECT_EQ(productValue(37, QStringLiteral("id")), std::nullopt);
    expectShownAsHeld("save");
}

} // namespace test

// The same test once more, in a copy of this test program on the X server that
// scripts/test started.
TEST(GridPictureOnX11, TheScreenShowsWhatTheGridHoldsOnARealXServer)
{
    const QString display = qEnvironmentVariable("TIVOMA_XVFB_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "no X server (TIVOMA_XVFB_DISPLAY is not set)";
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        GTEST_SKIP() << "this program runs on X already";
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=GridPicture.TheScreenShowsWhatTheGridHoldsAfterAddSaveDeleteAndSave")});
    ASSERT_TRUE(copy.waitForFinished(300000));
    const QString said = QString::fromUtf8(copy.readAll());
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(copy.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.toStdString();
}
