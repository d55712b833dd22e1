#pragma once
// Windows. A window is a class with create (its controls in creation order, kept
// in members of the same names and in its control array), open, close, resize
// and user events. Geometry is in window units; the size is the outer size.
#include "platform/core/values.h"
#include "platform/runtime/controls.h"
#include "platform/runtime/events.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class QEventLoop;

namespace pf {

class TitleClaim;

enum class WindowKind { Main, Response, Popup };
enum class WindowState { Normal, Maximized, Minimized };

class Window : public QObject {
    Q_OBJECT
public:
    explicit Window(const QString& className);
    ~Window() override;

    const QString& className() const { return m_className; }

    // Properties; set in the constructor or create().
    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    void setSize(int width, int height);            // outer size, units
    qint16 width() const;                           // outer size as the window has it now
    qint16 height() const;
    void setBackColor(qint64 colour);
    void setKind(WindowKind kind) { m_kind = kind; }
    WindowKind kind() const { return m_kind; }
    void setInitialState(WindowState s) { m_initialState = s; }
    void setResizable(bool on) { m_resizable = on; }
    void setCentered(bool on) { m_centered = on; }

    // The workspace: the area inside the frame, below the title bar, in units.
    qint16 workspaceWidth() const;
    qint16 workspaceHeight() const;

    // The control array, in creation order.
    const std::vector<Control*>& control() const { return m_controls; }

    // The control of that name, null when the window has none.
    Control* findControl(const QString& name) const;
    // The control of that name as kind C; raises RuntimeError when there is
    // none or it is of another kind.
    template <class C>
    C* controlNamed(const QString& name) const
    {
        Control* c = findControl(name);
        C* typed = qobject_cast<C*>(c);
        if (!typed)
            throw RuntimeError(missingControlText(name, c != nullptr).toStdString());
        return typed;
    }
    // Keep a control built from the window's table in a member of its name.
    template <class C>
    void keep(C*& member, const QString& name) { member = controlNamed<C>(name); }
// Keep a control in the member of its own name: PF_KEEP(dw_1);
#define PF_KEEP(member) keep(member, QStringLiteral(#member))

    // Construct a control, keep it in `member` and append it to the control array.
    template <class C, class... Args>
    C* add(C*& member, Args&&... args)
    {
        member = new C(this, std::forward<Args>(args)...);
        m_controls.push_back(member);
        return member;
    }

    // Events a window may define. create() is pure: every window builds its controls.
    virtual void create() = 0;
    virtual void open() {}
    virtual void close() {}   // the close event, before destruction; cannot refuse
    virtual void resize() {}  // the resize event; its arguments are not read by any window

    // Run an event by name at once ("open", "close", "resize" or a registered user event).
    bool triggerEvent(const QString& name);
    void addUserEvent(const QString& name, std::function<void()> handler);

    QWidget* qwidget() const;            // the top-level widget
    QWidget* workspace() const;          // parent of the controls
    Window* parentWindow() const { return m_parent; }
    bool isOpen() const { return m_open; }

    // Internal to the runtime.
    void setUpWidget(Window* parent);
    void setOpen(bool open) { m_open = open; }
    WindowState initialState() const { return m_initialState; }
    bool centered() const { return m_centered; }
    bool resizable() const { return m_resizable; }
    void claimTitle();
    void releaseTitle();
    void applySize();
    void setResizeReady(bool on) { m_resizeReady = on; }
    bool resizeReady() const { return m_resizeReady; }
    void setModalLoop(QEventLoop* loop) { m_modalLoop = loop; }
    QEventLoop* modalLoop() const { return m_modalLoop; }

private:
    QString missingControlText(const QString& name, bool otherKind) const;

    QString m_className;
    QString m_title;
    qint16 m_width = 0, m_height = 0;
    std::optional<qint64> m_backColor;
    WindowKind m_kind = WindowKind::Main;
    WindowState m_initialState = WindowState::Normal;
    bool m_resizable = true;
    bool m_centered = false;
    bool m_open = false;
    QPointer<Window> m_parent;
    QWidget* m_widget = nullptr;
    QWidget* m_workspace = nullptr;
    std::vector<Control*> m_controls;
    std::map<QString, std::function<void()>> m_userEvents;
    std::unique_ptr<TitleClaim> m_claim;
    bool m_resizeReady = false;
    QEventLoop* m_modalLoop = nullptr;
    int m_appliedClientWidth = -1, m_appliedClientHeight = -1;
};

// Open a window (create, show, then its open event, all inside the call).
// With a parameter, the message object's string parameter is set first.
// A window whose variable already holds an open window is only activated.
void openWindow(Window* window, Window* parent);
void openWindowWithParm(Window* window, const OptText& parm, Window* parent);
// A response window: returns after it has closed.
void openResponseWindow(Window* window, Window* parent);

template <class W>
W* open(QPointer<W>& var, Window* parent = nullptr)
{
    if (!(var && var->isOpen())) var = new W();
    openWindow(var, parent);
    return var;
}

template <class W>
W* openWithParm(QPointer<W>& var, const OptText& parm, Window* parent = nullptr)
{
    if (!(var && var->isOpen())) var = new W();
    openWindowWithParm(var, parm, parent);
    return var;
}

template <class W>
void openResponse(QPointer<W>& var, Window* parent)
{
    if (!(var && var->isOpen())) var = new W();
    openResponseWindow(var, parent);
}

// Close: the close event, then destruction (deferred until the running handler
// has returned; the window is hidden and marked closed at once). 1 or -1.
int close(Window* window);
// Sets the message object's string parameter at once, then closes.
int closeWithReturn(Window* window, const OptText& value);

// Every window that is open now, in opening order.
std::vector<Window*> openWindows();

// For handlers that yield: yield once, then tell whether every window named is
// still open. On false the handler ends quietly (see events.h).
//     if (!pf::yieldWhileOpen(self, mainWindow)) return;
template <class... W>
bool yieldWhileOpen(const QPointer<W>&... windows)
{
    yield();
    return ((windows && windows->isOpen()) && ...);
}

} // namespace pf
