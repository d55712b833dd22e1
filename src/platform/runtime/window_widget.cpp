#include "platform/runtime/window_widget.h"

#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

#include <QCloseEvent>

namespace pf {

WindowWidget::WindowWidget(Window* window) : m_window(window) {}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The title bar's close takes the same path as the close command; the
    // runtime hides the widget itself and destroys it later.
    event->ignore();
    QPointer<Window> w = m_window;
    if (w && w->isOpen())
        dispatch([w] {
            if (w)
                pf::close(w);
        });
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPointer<Window> w = m_window;
    if (w && w->isOpen() && w->resizeReady())
        dispatch([w] {
            if (w && w->isOpen())
                w->resize();
        });
}

} // namespace pf
