// The wheel guard on a real report view: the vertical wheel neither scrolls nor
// moves the current row; the horizontal wheel and views without the guard scroll.
#include "support/shop_fixture.h"
#include "frame_windows.h"

#include "app/globals.h"
#include "frame/frame.h"
#include "platform/report/view/view_widget.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

using namespace test;

namespace {

class WheelViewTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        insertProducts(1000, 200);
        window = new LayoutProbe();
        pf::openWindow(window, nullptr);
        window->qwidget()->resize(600, 400);
        pf::ReportView* dw = window->dw_1;
        dw->setGeometry(5, 384, 2000, 1000);
        dw->setDataObject(frame::layoutLookup("dmain01"));
        dw->setTransObject(sqlca);
        dw->retrieve(QStringLiteral("%"));
        dw->scrollToRow(5);
        pump();
    }
    // Over the rows unless another part of the view (a scroll bar) is named.
    void turnWheel(QPoint angle, QWidget* over = nullptr)
    {
        QWidget* target = over ? over : static_cast<QAbstractScrollArea*>(window->dw_1->viewWidget())->viewport();
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        pump();
    }
    QScrollBar* bar(Qt::Orientation o)
    {
        auto* area = static_cast<QAbstractScrollArea*>(window->dw_1->viewWidget());
        return o == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    }
    QPointer<LayoutProbe> window;
};

} // namespace

TEST_F(WheelViewTest, VerticalWheelIsIgnoredUnderTheGuard)
{
    ASSERT_GT(window->dw_1->rowCount(), 100);
    window->dw_1->other = frame::wheelGuard;
    const int scroll = bar(Qt::Vertical)->value();
    const long row = window->dw_1->getRow();
    for (int angle : {-120, 120, -480, 360})
        turnWheel(QPoint(0, angle));
    EXPECT_EQ(bar(Qt::Vertical)->value(), scroll);
    EXPECT_EQ(window->dw_1->getRow(), row);

    // The scroll bars are part of the view: a turn over them is ignored too.
    turnWheel(QPoint(0, -120), bar(Qt::Vertical));
    turnWheel(QPoint(0, -120), bar(Qt::Horizontal));
    EXPECT_EQ(bar(Qt::Vertical)->value(), scroll);
    EXPECT_EQ(bar(Qt::Horizontal)->value(), 0);
}

TEST_F(WheelViewTest, HorizontalWheelAndUnguardedViewsScroll)
{
    window->dw_1->other = frame::wheelGuard;
    ASSERT_GT(bar(Qt::Horizontal)->maximum(), 0);
    const int across = bar(Qt::Horizontal)->value();
    turnWheel(QPoint(-120, 0));
    EXPECT_NE(bar(Qt::Horizontal)->value(), across);

    window->dw_1->other = nullptr; // the import grid has no guard
    const int down = bar(Qt::Vertical)->value();
    turnWheel(QPoint(0, -120));
    EXPECT_GT(bar(Qt::Vertical)->value(), down);
}
