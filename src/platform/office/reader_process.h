#pragma once
// A reader program run for one file, where nothing the file does to it can
// reach the program: it hands its answer back on its standard output, and it
// is stopped when it takes too long or says too much.
#include <QByteArray>
#include <QString>

namespace pf::office {

struct ReaderRun {
    enum class Outcome {
        Answered,   // ended by itself with status 0
        Failed,     // ended with another status, or by a signal (a crash)
        TimedOut,   // stopped at the time limit
        TooLarge,   // stopped once its answer passed the size limit
        NotStarted, // the program could not be started
    };
    Outcome outcome = Outcome::NotStarted;
    QByteArray answer; // all it wrote, when it answered
};

// Runs `program` with `argument` as its one argument (no shell in between),
// standard input empty, standard error shared with the program's.
ReaderRun runReader(const QString& program, const QString& argument, int timeLimitMs, qsizetype answerLimit);

} // namespace pf::office
