/*
 * Builds the probe window that the frame tests drive. create() adds two buttons and the report
 * view and wires cb_5 to the close command, while resize() refits the view only once a test sets
 * refitOnResize.
 */
#include "frame_windows.h"

#include "frame/frame.h"

namespace test {

LayoutProbe::LayoutProbe(const QString& title) : pf::Window(QStringLiteral("w_probe"))
{
    setTitle(title);
    setSize(3621, 2292);
}

void LayoutProbe::create()
{
    add(cb_5, QStringLiteral("cb_5"), QStringLiteral("退出"));
    cb_5->setGeometry(100, 40, 250, 100);
    cb_5->clicked = [this] { frame::closeCommand(*this); };
    add(cb_6, QStringLiteral("cb_6"), QStringLiteral("保存调整格式"));
    cb_6->setGeometry(400, 40, 480, 100);
    add(dw_1, QStringLiteral("dw_1"));
    dw_1->setGeometry(5, 384, 3552, 1752);
}

void LayoutProbe::resize()
{
    if (refitOnResize)
        frame::refitView(this, dw_1, allowance, p1, p2);
}

} // namespace test
