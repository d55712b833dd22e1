#pragma once
// A print server of the caller's own: a private cupsd on a socket in a
// temporary folder, with queues whose backend writes every job it receives to
// a PDF file of its own there, named by the server's job number. While the
// object lives this process asks this server only (and no other server ever
// sees a job of the tests); a program started with environment() does too.
// No test framework here: the benchmarks use it as well.
#include "print_server_choice.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <cups/cups.h>

namespace test {

class PrintServer {
public:
    PrintServer();
    ~PrintServer(); // stops the server and gives the process back its own
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Starts the server; empty when it runs, else why not (cupsd missing, …).
    QString start();
    // Stops it as a shutdown of the machine would; start() starts it again
    // on the same folder, with the jobs it had not yet printed.
    void stop();
    bool running() const { return m_server.state() == QProcess::Running; }
    // Stops it where it stands (SIGSTOP), as a hung server: it takes
    // connections but answers nothing until resume() (SIGCONT). stop() and
    // the destructor resume it first. With `atMostMs` it resumes by itself
    // after that long (a test waiting on it for ever ends instead), and
    // resumedByItself() says so.
    void pause(int atMostMs = 0);
    void resume();
    bool paused() const { return m_paused; }
    bool resumedByItself() const { return m_resumedByItself; }

    // A queue that takes jobs; with a PPD file it names the papers that file
    // lists. Its jobs come out as files (see jobsOut), unless another device
    // is given ("file:/dev/null" takes them without a program of its own).
    bool addQueue(const QString& name, const QString& ppdFile = {}, const QString& device = {});
    // Make a queue the server's default printer.
    bool makeDefault(const QString& name);
    // One IPP administration request about a queue (reject jobs, pause, …),
    // with a file as its document when given.
    bool ask(ipp_op_t operation, const QString& queue, const std::function<void(ipp_t*)>& fill = {},
             const QString& document = {});

    // The jobs of a queue that reached its backend, oldest first.
    QStringList jobsOut(const QString& queue) const;
    // Waits until `count` jobs of the queue are out; false after `ms`.
    bool waitForJobs(const QString& queue, int count, int ms = 30000) const;
    // Waits until the server has printed every job it took; false after `ms`.
    bool waitUntilIdle(int ms = 30000);
    // The attributes the server keeps for job `job` (the last one without), as text.
    QMap<QString, QString> jobAttributes(int job = 0);
    // The number of the last job the server took (0 for none); it knows the
    // first 500 only.
    int lastJob();
    // How many jobs the server took, as its access log says.
    int jobsTaken() const;

    // The environment of a program that prints to this server only.
    QProcessEnvironment environment() const;
    QString socket() const { return m_socket; }
    QString errorLog() const;

private:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    http_t* connect() const;
    bool answers() const;
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
    bool m_paused = false;
    std::atomic<bool> m_resumedByItself = false;
    std::jthread m_resumer;
    std::optional<PrintServerChoice> m_choice; // while it runs, this process asks it only
};

} // namespace test
