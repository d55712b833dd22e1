#pragma once
// Mouse input with the left button, as the user gives it, to a view's viewport
// (points in viewport coordinates). Each event goes to the widget under the
// point: once a cell editor is open over a cell, it gets the clicks on it.
#include <QEvent>
#include <QPoint>

class QWidget;

namespace test {

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons);
void pressLeft(QWidget* viewport, QPoint at);
void releaseLeft(QWidget* viewport, QPoint at);
void moveMouse(QWidget* viewport, QPoint at, bool leftButtonDown);
void clickLeft(QWidget* viewport, QPoint at);
void doubleClickLeft(QWidget* viewport, QPoint at);
// Press at `from`, move there in steps with the button held, release.
void dragLeft(QWidget* viewport, QPoint from, QPoint to);

} // namespace test
