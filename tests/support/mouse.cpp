#include "mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace test {

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QWidget* target = viewport->childAt(at);
    if (!target || !target->isVisible()) target = viewport;
    const QPoint local = target->mapFrom(viewport, at);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void pressLeft(QWidget* viewport, QPoint at)
{
    sendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void releaseLeft(QWidget* viewport, QPoint at)
{
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void moveMouse(QWidget* viewport, QPoint at, bool leftButtonDown)
{
    sendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton, leftButtonDown ? Qt::LeftButton : Qt::NoButton);
}

void clickLeft(QWidget* viewport, QPoint at)
{
    pressLeft(viewport, at);
    releaseLeft(viewport, at);
}

void doubleClickLeft(QWidget* viewport, QPoint at)
{
    clickLeft(viewport, at);
    sendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    releaseLeft(viewport, at);
}

void dragLeft(QWidget* viewport, QPoint from, QPoint to)
{
    pressLeft(viewport, from);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i) moveMouse(viewport, from + step * i, true);
    moveMouse(viewport, to, true);
    releaseLeft(viewport, to);
}

} // namespace test
