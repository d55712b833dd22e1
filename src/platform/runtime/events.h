#pragma once
// Event delivery on the one user-interface thread.
//  - post(): queue a call of a target's handler; FIFO with user input; run after
//    the current handler, or inside its next yield(). A post to a target that is
//    destroyed, or whose window has closed, before delivery is dropped.
//  - yield(): run what is queued so far (posted events and user input), never
//    deferred deletes.
//  - dispatch(): run one handler; a RuntimeError it raises stops that handler
//    only: it is shown in a message box and the program goes on.
#include <QObject>
#include <functional>
#include <stdexcept>

namespace pf {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void post(QObject* target, std::function<void()> handler);
void yield();
void dispatch(const std::function<void()>& handler);

// How many handlers are running now (nested through yield, response windows
// and triggered events). 0 means the event loop itself is in charge.
int dispatchDepth();
// Posts queued and not yet delivered or dropped (tests pump until it is 0).
int pendingPosts();

// Writing a handler that yields: the window (or main01) may close inside the
// yield. Hold a QPointer to what you use and check it after every yield:
//
//     QPointer<W> self(this);
//     pf::yield();
//     if (!self || !self->isOpen()) return;   // closed meanwhile: end quietly
//
// A closed window is hidden and marked closed at once but destroyed only after
// the outermost running handler has returned, so the check is always safe.
// pf::yieldWhileOpen(self, other...) (window.h) does the yield and the check.

} // namespace pf
