#include "platform/print/ui_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace pf::print {

namespace {

// An answer within this comes without anything else running meanwhile.
constexpr std::chrono::milliseconds kQuietly{60};
// Beyond it, events run at least this often.
constexpr std::chrono::milliseconds kEventsEvery{15};

} // namespace

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool awaitChange(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 const std::function<bool()>& done, QDeadlineTimer deadline)
{
    const auto waitAtMost = [&](std::chrono::milliseconds most) {
        if (deadline.isForever()) return changed.wait_for(lock, most, done);
        const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
        return changed.wait_for(lock, std::min(most, left), done);
    };
    if (!onUiThread()) {
        while (!waitAtMost(std::chrono::hours(1)))
            if (deadline.hasExpired()) return false;
        return true;
    }
    if (waitAtMost(kQuietly)) return true;
    for (;;) {
        if (deadline.hasExpired()) return false;
        lock.unlock();
        // As the runtime's yield: posted events and input, never deferred deletes.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lock.lock();
        if (waitAtMost(kEventsEvery)) return true;
    }
}

} // namespace pf::print
