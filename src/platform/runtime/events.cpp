#include "platform/runtime/events.h"

#include "platform/runtime/controls.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/runtime_internal.h"
#include "platform/runtime/window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

namespace pf {

namespace {
int g_depth = 0;
int g_pending = 0;

// Counts a post from queueing until it is delivered or dropped with its target:
// Qt destroys the queued call (and with it this ticket) in either case.
struct PostTicket {
    PostTicket() { ++g_pending; }
    ~PostTicket() { --g_pending; }
    PostTicket(const PostTicket&) = delete;
    PostTicket& operator=(const PostTicket&) = delete;
};

bool targetWindowClosed(QObject* target)
{
    if (auto* control = qobject_cast<Control*>(target)) {
        Window* w = control->parentWindow();
        return !w || !w->isOpen();
    }
    if (auto* window = qobject_cast<Window*>(target))
        return !window->isOpen();
    return false;
}
} // namespace

void post(QObject* target, std::function<void()> handler)
{
    if (!target || !handler)
        return;
    auto ticket = std::make_shared<PostTicket>();
    QPointer<QObject> guard(target);
    QMetaObject::invokeMethod(
        target,
        [ticket, guard, handler = std::move(handler)]() {
            // A target that is gone, or whose window has closed, gets nothing.
            if (!guard || targetWindowClosed(guard))
                return;
            dispatch(handler);
        },
        Qt::QueuedConnection);
}

void yield()
{
    // Posted events and user input; deferred window destruction waits for
    // the outermost handler (see runtime::flushClosedWindows).
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void dispatch(const std::function<void()>& handler)
{
    if (!handler)
        return;
    ++g_depth;
    try {
        handler();
    } catch (const std::exception& e) {   // RuntimeError and any other failure alike
        messageBox(QStringLiteral("运行错误"), QString::fromUtf8(e.what()));
    }
    --g_depth;
    if (g_depth == 0)
        runtime::scheduleFlush();
}

int dispatchDepth() { return g_depth; }
int pendingPosts() { return g_pending; }

} // namespace pf
