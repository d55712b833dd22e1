#include "platform/office/reader_process.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pf::office {

namespace {
constexpr qsizetype kReadPiece = 1 << 20;

struct Pipe {
    int read = -1, write = -1;
    ~Pipe()
    {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
};

// The child's end status; false when it is still running.
bool reaped(pid_t pid, int* status, bool wait)
{
    for (;;) {
        const pid_t done = ::waitpid(pid, status, wait ? 0 : WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) { // someone else collected it: its status is lost
            *status = -1;
            return true;
        }
        return false;
    }
}

pid_t spawn(const QByteArray& program, const QByteArray& argument, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // A default signal disposition and mask whatever the program's threads set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}
} // namespace

ReaderRun runReader(const QString& program, const QString& argument, int timeLimitMs, qsizetype answerLimit)
{
    ReaderRun run;
    Pipe pipe;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    pipe.read = fds[0];
    pipe.write = fds[1];
    // A larger pipe: fewer turns between the reader writing and us reading.
    ::fcntl(pipe.read, F_SETPIPE_SZ, int(kReadPiece));
    const pid_t pid = spawn(QFile::encodeName(program), QFile::encodeName(argument), pipe.write);
    if (pid <= 0) return run;
    ::close(pipe.write);
    pipe.write = -1;

    const QDeadlineTimer deadline(timeLimitMs);
    run.outcome = ReaderRun::Outcome::Answered;
    run.answer.reserve(kReadPiece);
    for (bool open = true; open;) {
        pollfd p{pipe.read, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            run.outcome = ReaderRun::Outcome::TimedOut;
            break;
        }
        const qsizetype had = run.answer.size();
        run.answer.resize(had + kReadPiece);
        const ssize_t n = ::read(pipe.read, run.answer.data() + had, size_t(kReadPiece));
        run.answer.resize(had + qMax<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR) continue;
        open = n > 0;
        if (run.answer.size() > answerLimit) run.outcome = ReaderRun::Outcome::TooLarge, open = false;
    }
    // Its answer is complete once its output is closed; it has until the
    // deadline to end, as it does at once.
    int status = 0;
    bool ended = false;
    while (run.outcome == ReaderRun::Outcome::Answered && !(ended = reaped(pid, &status, false))) {
        if (deadline.hasExpired()) run.outcome = ReaderRun::Outcome::TimedOut;
        else ::usleep(200);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        reaped(pid, &status, true);
    }
    // A status collected elsewhere is unknown: then the answer alone decides.
    const bool succeeded = status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (run.outcome == ReaderRun::Outcome::Answered && !succeeded) run.outcome = ReaderRun::Outcome::Failed;
    if (run.outcome != ReaderRun::Outcome::Answered) run.answer.clear();
    return run;
}

} // namespace pf::office
