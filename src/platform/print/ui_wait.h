#pragma once
// Waiting on the user-interface thread for the print layer's other threads
// (a question to the print server, jobs on their way) without freezing the
// windows: they keep painting and taking input while the answer is awaited.
// A quick answer is awaited quietly first, so that in the usual case nothing
// else runs in the middle of a print. Anywhere else the wait just blocks.
//
// Whatever the windows do meanwhile may reach the print layer again (another
// click on a print button, a window closed): the callers guard against that.
#include <QDeadlineTimer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pf::print {

// True on the thread the application's windows live on.
bool onUiThread();

// Waits until `done` holds, looked at with `lock` held; the other thread
// notifies `changed` after each change. False when `deadline` passed first.
bool awaitChange(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 const std::function<bool()>& done, QDeadlineTimer deadline = QDeadlineTimer::Forever);

// Runs `question` on a thread of its own and waits for its answer as above;
// `noAnswer` when none came by `deadline` (the thread is then left to end on
// its own, and its answer is dropped).
template <class Answer>
Answer askOnOtherThread(std::function<Answer()> question, Answer noAnswer, QDeadlineTimer deadline)
{
    struct Shared {
        std::mutex lock;
        std::condition_variable changed;
        bool answered = false;
        Answer answer;
    };
    const auto shared = std::make_shared<Shared>();
    std::thread([shared, question = std::move(question)] {
        Answer answer = question();
        const std::lock_guard lock(shared->lock);
        shared->answer = std::move(answer);
        shared->answered = true;
        shared->changed.notify_all();
    }).detach();
    std::unique_lock lock(shared->lock);
    if (!awaitChange(lock, shared->changed, [&] { return shared->answered; }, deadline)) return noAnswer;
    return std::move(shared->answer);
}

} // namespace pf::print
