#pragma once
// The top-level Qt widget of a window: hands the title bar's close and the
// user's resizing to the runtime.
#include <QPointer>
#include <QWidget>

namespace pf {

class Window;

class WindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(Window* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<Window> m_window;
};

} // namespace pf
