// The frame of the label windows: each refits its view with its own height
// allowance, ignores the wheel, writes its adjusted layout under its own key
// and closes on its own "退出".
#include "label_test_support.h"
#include "support/control_lookup.h"
#include "platform/report/layout/layout_file.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/message.h"

#include <QWidget>

using namespace test;

namespace {

struct FrameCase {
    const char* window;
    const char* layoutFile;
    // Height kept free of the view on a refit, in the window's own units: with 400, a workspace
    // 2000 high leaves a view 1600 high.
    int allowance;
    const char* closeButton;
};

const FrameCase kFrames[] = {
    {"w_102", "d102.psr", 400, "cb_2"}, {"w_103", "d103.psr", 200, "cb_2"},
    {"w_104", "d104.psr", 200, "cb_2"}, {"w_105", "d105.psr", 400, "cb_5"},
    {"w_106", "d106.psr", 400, "cb_5"}, {"w_112", "d112.psr", 400, "cb_5"},
};

class LabelFrame : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        insertProduct(labelProduct(5, QStringLiteral("白砂糖")));
    }
};

} // namespace

TEST_F(LabelFrame, RefitWheelSaveAndClose)
{
    for (const FrameCase& f : kFrames) {
        SCOPED_TRACE(f.window);
        LabelWindow* w = labelWindowKind(QString::fromLatin1(f.window)).open(QStringLiteral("5"));
        // Taken before the resize, since a refit must change the view's x, width and height but
        // leave its y alone.
        const qint16 paintedY = w->dw_1->y();

        w->qwidget()->resize(1000, 700);
        pump();
        EXPECT_EQ(w->p2, w->workspaceWidth());
        EXPECT_EQ(w->p1, w->workspaceHeight());
        // Twenty units stay free on either side: x is 20 and the width is 40 less than the
        // workspace.
        EXPECT_EQ(w->dw_1->width(), w->workspaceWidth() - 40);
        EXPECT_EQ(w->dw_1->x(), 20);
        EXPECT_EQ(w->dw_1->height(), w->workspaceHeight() - f.allowance);
        EXPECT_EQ(w->dw_1->y(), paintedY);

        // The handler learns the message from the shared pf::message(), not from its arguments, so
        // the number is set before each call. 522 must give 1 and 526 must not.
        pf::message().number = 522;
        ASSERT_TRUE(w->dw_1->other);
        EXPECT_EQ(w->dw_1->other(0, 0), 1);
        pf::message().number = 526;
        EXPECT_NE(w->dw_1->other(0, 0), 1);

        // A moved object is written back under the window's own key.
        ASSERT_EQ(w->dw_1->modify(QStringLiteral("s1.x=333")), QString());
        buttonNamed(w, "cb_6")->click();
        pump();
        QString error;
        // Read back from disk, not from the view, which shows that cb_6 wrote the change into this
        // window's layout file.
        const auto saved = pf::report::loadLayoutFile(
            shopPath(QStringLiteral("psr/") + f.layoutFile), &error);
        ASSERT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(saved->findObject(u"s1")->x, 333);

        buttonNamed(w, f.closeButton)->click();
        pump();
        EXPECT_EQ(labelWindowKind(QString::fromLatin1(f.window)).current(), nullptr);
    }
    EXPECT_TRUE(dialogs().messages.empty());
}
