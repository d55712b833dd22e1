/*
 * A small window that lets a test watch its events: open() records the message's text, resize()
 * counts, and these and close() then call the test's hook if one is set.
 */
#include "test_windows.h"

#include "platform/runtime/message.h"

namespace test {

ProbeWindow::ProbeWindow(const QString& title) : pf::Window(QStringLiteral("w_probe"))
{
    setTitle(title);
    setSize(2000, 1200);
}

void ProbeWindow::create()
{
    add(cb_1, QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_1->setGeometry(50, 50, 300, 100);
    add(sle_1, QStringLiteral("sle_1"), QString());
    sle_1->setGeometry(400, 50, 300, 100);
    add(gb_1, QStringLiteral("gb_1"), QStringLiteral("框"));
    gb_1->setGeometry(0, 0, 1000, 400);
}

void ProbeWindow::open()
{
    // Noted separately, because a missing text and an empty one both leave parmAtOpen empty.
    hadParm = pf::message().stringParm.has_value();
    parmAtOpen = pf::message().stringParm.value_or(QString());
    if (onOpen)
        onOpen();
}

void ProbeWindow::close()
{
    if (onClose)
        onClose();
}

void ProbeWindow::resize()
{
    ++resizes;
    if (onResize)
        onResize();
}

} // namespace test
