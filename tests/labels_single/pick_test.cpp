// The object pick: a double-click on the label names the object under the
// pointer in sle_1; a double-click on no object leaves sle_1 as it was.
#include "app/globals.h"
#include "label_test_support.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "labels/common/object_pick.h"
#include "support/mouse.h"

using namespace test;

namespace {

// Each test starts from a catalogue holding one product, id 7, so a window opened with "7" has one
// known label to show. The helpers are static and take the window, since a test may open several
// in turn.
class ObjectPick : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        insertProduct(labelProduct(7, QStringLiteral("山泉水")));
    }

    // Double-click the view's viewport as the user does.
    static void doubleClick(LabelWindow* w, const QPoint& pos)
    {
        // The press goes to the viewport, not the view widget, so pos is in the same viewport
        // coordinates that objectRect and infoAt are used with here. The pump lets the window
        // handle the events before a test reads sle_1.
        doubleClickLeft(w->dw_1->viewWidget()->viewport(), pos);
        pump();
    }

    // Double-click an object a quarter of the way along it (a line's middle
    // may cross another line).
    static void doubleClickObject(LabelWindow* w, const QString& name)
    {
        // The object's box in row 1. With left 100 and width 80 the click lands at x = 120,
        // halfway down. A failed assertion returns from this helper only, and the calling test
        // goes on to its own check.
        const QRect r = w->dw_1->viewWidget()->objectRect(name, 1);
        ASSERT_FALSE(r.isEmpty()) << name.toStdString() << " is not in view";
        doubleClick(w, QPoint(r.left() + r.width() / 4, r.center().y()));
    }
};

} // namespace

TEST_F(ObjectPick, TextColumnAndLineAreNamedInEveryLabelWindow)
{
    for (const char* key : {"w_102", "w_104", "w_105", "w_112"}) {
        SCOPED_TRACE(key);
        LabelWindow* w = labelWindowKind(QString::fromLatin1(key)).open(QStringLiteral("7"));
        w->qwidget()->resize(1200, 800);
        pump();
        // Neighbouring names differ, so a double-click that did nothing would leave the previous
        // name and fail. The second "s1" shows that a column replaces a picked line.
        for (const char* object : {"s1_t", "s1", "s8", "l_3", "s1"}) {
            SCOPED_TRACE(object);
            doubleClickObject(w, QString::fromLatin1(object));
            EXPECT_EQ(w->sle_1->text(), QString::fromLatin1(object));
        }
        pf::close(w);
        pump();
    }
}

TEST_F(ObjectPick, EmptyAreaLeavesThePickAsItWas)
{
    LabelWindow* w = labelWindowKind(QStringLiteral("w_106")).open(QStringLiteral("7"));
    w->qwidget()->resize(1200, 800);
    pump();
    doubleClickObject(w, QStringLiteral("s2"));
    // Without a name already in sle_1, the last check could not tell "left alone" from "never
    // set".
    ASSERT_EQ(w->sle_1->text(), QStringLiteral("s2"));

    // Right of the label, inside the detail band: no object there.
    const QRect frame = w->dw_1->viewWidget()->objectRect(QStringLiteral("r_frame"), 1);
    ASSERT_FALSE(frame.isEmpty());
    // If the layout changes so that something lies 40 pixels right of the frame, the band check
    // below fails, rather than the test clicking on an object.
    const QPoint empty(frame.right() + 40, frame.center().y());
    ASSERT_TRUE(labels::isBandName(w->dw_1->viewWidget()->infoAt(empty).name))
        << w->dw_1->viewWidget()->infoAt(empty).name.toStdString();
    doubleClick(w, empty);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("s2"));
}

TEST_F(ObjectPick, TypedNameStaysUntilTheNextPick)
{
    LabelWindow* w = labelWindowKind(QStringLiteral("w_104")).open(QStringLiteral("7"));
    w->qwidget()->resize(1200, 800);
    pump();
    w->sle_1->setText(QStringLiteral("no_such_object"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("no_such_object"));
    doubleClickObject(w, QStringLiteral("s6"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("s6"));
}

TEST(ObjectPickNames, BandNamesAreNotObjects)
{
    // A capitalised band and one with a number after a dot still count as bands; "header1" and
    // "detail_t" only begin like one and do not.
    for (const char* band : {"header", "detail", "summary", "footer", "Detail", "header.1",
                             "trailer.2", "datawindow"})
        EXPECT_TRUE(labels::isBandName(QString::fromLatin1(band))) << band;
    for (const char* object : {"s1", "p_1", "detail_t", "l_3", "header1"})
        EXPECT_FALSE(labels::isBandName(QString::fromLatin1(object))) << object;
}

TEST_F(ObjectPick, OneAcrossWindowPicksTheSameWay)
{
    LabelWindow* w = labelWindowKind(QStringLiteral("w_107")).open(QStringLiteral("7"));
    w->qwidget()->resize(1200, 800);
    // The layout is replaced in the open window, so the transaction is set again and the product
    // retrieved before anything can be picked. The expected 1 is the row count for id 7.
    w->dw_1->setDataObject(shopPath(QStringLiteral("psr/d107.psr")));
    w->dw_1->setTransObject(sqlca);
    ASSERT_EQ(w->dw_1->retrieve(QVariant(qint64(7))), 1);
    pump();
    doubleClickObject(w, QStringLiteral("s6"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("s6"));
    // The field is closed to typing in this window, yet the pick still writes to it.
    EXPECT_TRUE(w->sle_1->displayOnly());
}
