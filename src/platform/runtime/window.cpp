/*
 * Carries a window from construction through opening and closing to its deferred destruction.
 * Opening builds the widget, runs create, marks and registers the window as open, shows it, then
 * runs the open and first resize events. Closing marks it closed, runs the close event, hides the
 * widget, ends a response window's loop and queues the object; a posted flush deletes it once no
 * handler is running. A handler may destroy its own window, so opening and closing hold a QPointer
 * across each dispatch and test it before touching the window again.
 */
#include "platform/runtime/window.h"

#include "platform/core/colour.h"
#include "platform/core/units.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window_lookup.h"
#include "platform/runtime/window_widget.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace pf {

namespace {
// The frame the outer size includes: borders and title bar, in pixels. The
// workspace is always read from the real widget; this only turns the outer
// size the program sets into the widget's size.
constexpr int kFrameWidthPx = 8;
constexpr int kFrameHeightPx = 31;

std::vector<QPointer<Window>>& openList()
{
    static std::vector<QPointer<Window>> list;
    return list;
}

std::vector<QPointer<Window>>& destroyList()
{
    static std::vector<QPointer<Window>> list;
    return list;
}

bool g_flushQueued = false;

QObject* flushTarget()
{
    static QObject target;
    return &target;
}

// Where controls overlap, the one created first is in front (the group boxes,
// frames only, stay beneath everything).
void stackInCreationOrder(Window* w)
{
    const std::vector<Control*>& controls = w->control();
    // Raising in reverse leaves the first control on top: for A, B, C the calls go C, B, A, and A
    // is raised last.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->widget() && !qobject_cast<GroupBox*>(*it))
            (*it)->widget()->raise();
}

void applyTabOrder(Window* w)
{
    std::vector<Control*> order;
    for (Control* c : w->control())
        if (c->tabOrder() > 0)
            order.push_back(c);
    // Stable, so controls with equal numbers keep their creation order. Numbers 20, 0, 10 give the
    // chain third, then first; the second is left to the loop below.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabOrder() < b->tabOrder(); });
    // Tab order 0: left out of the Tab sequence, still focused by a click.
    for (Control* c : w->control())
        if (c->tabOrder() == 0 && c->widget() && (c->widget()->focusPolicy() & Qt::TabFocus))
            c->widget()->setFocusPolicy(Qt::ClickFocus);
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i - 1]->widget() && order[i]->widget())
            QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

void showWindow(Window* w)
{
    QWidget* widget = w->qwidget();
    if (w->centered()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // move() places the outer frame, so the frame is added before centring. A 392 by 269
            // widget counts as 400 by 300 and, on a 1000 by 800 area at 0,0, lands at 300,250.
            QRect frame(QPoint(0, 0), widget->size() + QSize(kFrameWidthPx, kFrameHeightPx));
            frame.moveCenter(area.center());
            widget->move(frame.topLeft());
        }
    }
    switch (w->initialState()) {
    case WindowState::Maximized: widget->showMaximized(); break;
    case WindowState::Minimized: widget->showMinimized(); break;
    case WindowState::Normal: widget->show(); break;
    }
}
} // namespace

// ---- Window ----

Window::Window(const QString& className) : m_className(className) {}

Control* Window::findControl(const QString& name) const
{
    for (Control* c : m_controls)
        if (c && c->name() == name)
            return c;
    return nullptr;
}

QString Window::missingControlText(const QString& name, bool otherKind) const
{
    return otherKind ? QStringLiteral("窗口 %1 的控件 %2 不是所需的种类。").arg(m_className, name)
                     : QStringLiteral("窗口 %1 没有控件 %2。").arg(m_className, name);
}

Window::~Window()
{
    // The QObject base is still whole here, so QPointers on the open list still compare equal to
    // this window and its entry is found.
    runtime::unregisterOpen(this);
    m_claim.reset();
    // Controls go first, in creation order, then the widget that held them.
    std::vector<Control*> controls;
    controls.swap(m_controls);
    for (Control* c : controls)
        delete c;
    delete m_widget;
}

void Window::setTitle(const QString& title)
{
    m_title = title;
    if (m_widget)
        m_widget->setWindowTitle(title);
    // claimTitle() does nothing while a claim is held, so the old one goes first; m_title is
    // already the new title it reads.
    if (m_claim) {
        m_claim.reset();
        claimTitle();
    }
}

void Window::setSize(int width, int height)
{
    m_width = store16(qint64(width));
    m_height = store16(qint64(height));
    applySize();
}

// Takes the frame off the stored outer size, never going below 1 pixel: an outer width of 400
// pixels gives 392. The result is remembered so that width() and height() can tell whether the
// size has changed since.
void Window::applySize()
{
    if (!m_widget)
        return;
    const int w = std::max(1, units::toPixelsX(m_width) - kFrameWidthPx);
    const int h = std::max(1, units::toPixelsY(m_height) - kFrameHeightPx);
    m_appliedClientWidth = w;
    m_appliedClientHeight = h;
    m_widget->resize(w, h);
}

qint16 Window::width() const
{
    // The size the program set, until the user (or maximizing) changed it.
    if (m_widget && m_widget->width() != m_appliedClientWidth)
        return store16(qint64(units::fromPixelsX(m_widget->width() + kFrameWidthPx)));
    return m_width;
}

qint16 Window::height() const
{
    if (m_widget && m_widget->height() != m_appliedClientHeight)
        return store16(qint64(units::fromPixelsY(m_widget->height() + kFrameHeightPx)));
    return m_height;
}

void Window::setBackColor(qint64 colour)
{
    m_backColor = colour;
    if (m_widget) {
        QPalette pal = m_widget->palette();
        pal.setColor(QPalette::Window, colourFromNumber(colour));
        m_widget->setPalette(pal);
        m_widget->setAutoFillBackground(true);
    }
}

qint16 Window::workspaceWidth() const
{
    if (m_widget)
        return store16(qint64(units::fromPixelsX(m_widget->width())));
    return store16(qint64(m_width - units::fromPixelsX(kFrameWidthPx)));
}

qint16 Window::workspaceHeight() const
{
    if (m_widget)
        return store16(qint64(units::fromPixelsY(m_widget->height())));
    return store16(qint64(m_height - units::fromPixelsY(kFrameHeightPx)));
}

// Ignores case and tries the three built-in events first, so a user event registered as "Open" is
// not reached from here. False means no event has that name.
bool Window::triggerEvent(const QString& name)
{
    const QString n = name.toLower();
    QPointer<Window> self(this);
    if (n == u"open") {
        dispatch([self] { if (self) self->open(); });
        return true;
    }
    if (n == u"close") {
        dispatch([self] { if (self) self->close(); });
        return true;
    }
    if (n == u"resize") {
        dispatch([self] { if (self) self->resize(); });
        return true;
    }
    for (const auto& [key, handler] : m_userEvents) {
        if (key.toLower() == n) {
            // Copied because the handler may replace its own entry or destroy the window while it
            // runs.
            const auto h = handler;
            dispatch(h);
            return true;
        }
    }
    return false;
}

// Registering the same spelling again replaces the handler. Spellings that differ only in case are
// separate entries, and triggerEvent() runs the first in map order: "Save" before "save".
void Window::addUserEvent(const QString& name, std::function<void()> handler)
{
    m_userEvents[name] = std::move(handler);
}

QWidget* Window::qwidget() const { return m_widget; }
QWidget* Window::workspace() const { return m_widget; }

namespace {
// The frame of each kind of window: every window has a title bar with its
// control menu and close; only a main window has minimise and maximise boxes.
Qt::WindowFlags frameOf(WindowKind kind)
{
    const Qt::WindowFlags titleBar = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (kind) {
    case WindowKind::Main: return Qt::Window | titleBar | Qt::WindowMinMaxButtonsHint;
    case WindowKind::Response:
    case WindowKind::Popup: return Qt::Dialog | titleBar;
    }
    return Qt::Window | titleBar;
}
} // namespace

// Builds the widget once; a later call only changes the parent. Title, colour and size set earlier
// were merely stored, so they are applied here. Changing the kind afterwards does not alter the
// widget.
void Window::setUpWidget(Window* parent)
{
    m_parent = parent;
    if (m_widget)
        return;
    // Every window is a top-level widget of its own: closing one never takes another with it.
    auto* widget = new WindowWidget(this);
    m_widget = widget;
    widget->setWindowFlags(frameOf(m_kind));
    if (m_kind == WindowKind::Response)
        widget->setWindowModality(Qt::ApplicationModal);
    widget->setWindowTitle(m_title);
    if (m_backColor)
        setBackColor(*m_backColor);
    applySize();
}

void Window::claimTitle()
{
    if (!m_claim)
        m_claim = std::make_unique<TitleClaim>(m_title);
}

void Window::releaseTitle() { m_claim.reset(); }

// ---- Opening and closing ----

namespace {
// create() runs with the widget in place, because workspace() hands it out as the controls'
// parent. The window is marked open before it is shown, but resizeReady stays false, so resize
// events caused by showing are not passed on.
void openNew(Window* window, Window* parent)
{
    QPointer<Window> w(window);
    window->setUpWidget(parent);
    dispatch([w] { if (w) w->create(); });
    if (!w)
        return;
    // Fixed only after create(), which may still set the size.
    if (!w->resizable() && w->qwidget())
        w->qwidget()->setFixedSize(w->qwidget()->size());
    stackInCreationOrder(w);
    applyTabOrder(w);
    w->setOpen(true);
    runtime::registerOpen(w);
    showWindow(w);
    w->claimTitle();
    dispatch([w] { if (w && w->isOpen()) w->open(); });
    if (!w || !w->isOpen())
        return;
    // The first resize comes once the window is open and shown.
    w->setResizeReady(true);
    dispatch([w] { if (w && w->isOpen()) w->resize(); });
}

void activate(Window* window)
{
    if (QWidget* widget = window->qwidget()) {
        widget->raise();
        widget->activateWindow();
    }
}
} // namespace

void openWindow(Window* window, Window* parent)
{
    if (!window)
        return;
    if (window->isOpen()) {
        activate(window);
        return;
    }
    openNew(window, parent);
}

// The parameter is set before create() and open() run, so both can read it.
void openWindowWithParm(Window* window, const OptText& parm, Window* parent)
{
    message().stringParm = parm;
    openWindow(window, parent);
}

void openResponseWindow(Window* window, Window* parent)
{
    if (!window)
        return;
    if (window->isOpen()) {
        activate(window);
        return;
    }
    // Must come before openNew(): setUpWidget() takes the frame and the modality from the kind.
    window->setKind(WindowKind::Response);
    QPointer<Window> w(window);
    QEventLoop loop;
    window->setModalLoop(&loop);
    openNew(window, parent);
    // The open event may already have closed it.
    if (w && w->isOpen())
        loop.exec();
    // The loop lives on this stack, so a window that outlives the call must not keep a pointer to
    // it.
    if (w)
        w->setModalLoop(nullptr);
}

int close(Window* window)
{
    if (!window || !window->isOpen())
        return -1;
    QPointer<Window> w(window);
    // Marked closed before the close event, so a second close() from inside that event returns -1
    // instead of running it again.
    window->setOpen(false);
    window->setResizeReady(false);
    // The close event runs first; no window can refuse.
    dispatch([w] { if (w) w->close(); });
    if (!w)
        return 1;
    w->releaseTitle();
    if (QWidget* widget = w->qwidget())
        widget->hide();
    if (QEventLoop* loop = w->modalLoop())
        loop->quit();
    runtime::unregisterOpen(w);
    runtime::queueDestroy(w);
    if (openList().empty())
        runtime::lastWindowClosed();
    return 1;
}

// The value is stored even when close() then returns -1.
int closeWithReturn(Window* window, const OptText& value)
{
    message().stringParm = value;
    return close(window);
}

std::vector<Window*> openWindows()
{
    std::vector<Window*> result;
    // A window running its close event is still listed but no longer open, so it is left out.
    for (const auto& w : openList())
        if (w && w->isOpen())
            result.push_back(w);
    return result;
}

// ---- Runtime bookkeeping ----

namespace runtime {

void registerOpen(Window* window)
{
    auto& list = openList();
    if (std::find(list.begin(), list.end(), window) == list.end())
        list.emplace_back(window);
}

// Entries whose window is already gone are swept out too, so they cannot keep the list from
// becoming empty.
void unregisterOpen(Window* window)
{
    auto& list = openList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [window](const QPointer<Window>& p) { return !p || p == window; }),
               list.end());
}

void queueDestroy(Window* window)
{
    destroyList().emplace_back(window);
    scheduleFlush();
}

void scheduleFlush()
{
    if (g_flushQueued || destroyList().empty())
        return;
    g_flushQueued = true;
    QMetaObject::invokeMethod(
        flushTarget(),
        [] {
            // Cleared first, so that a window queued during the flush can post another one.
            g_flushQueued = false;
            flushClosedWindows();
        },
        Qt::QueuedConnection);
}

void flushClosedWindows()
{
    // Never under a running handler: it may still hold the window.
    if (dispatchDepth() > 0)
        return;
    // Each entry is removed before its delete, because a destructor may change the list. A window
    // opened again since it was queued is kept, and one queued twice is null the second time.
    while (!destroyList().empty()) {
        QPointer<Window> w = destroyList().front();
        destroyList().erase(destroyList().begin());
        if (w && !w->isOpen())
            delete w.data();
    }
}

} // namespace runtime
} // namespace pf
