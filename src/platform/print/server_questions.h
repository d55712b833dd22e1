#pragma once
// The questions the print layer asks the print server, each on a connection
// with its time limit (see ServerConnection): which printer, its papers and
// whether it takes jobs now, and which printers there are. They may be asked
// on any thread; askServer() asks from the user-interface thread without
// freezing the windows.
#include "platform/print/server_link.h"
#include "platform/print/ui_wait.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace pf::print {

// A printer as the user names it, "name" or "name/instance": the print
// server knows the name; an instance is a set of options of that printer.
QByteArray queueOf(const QString& printer);
QByteArray instanceOf(const QString& printer);
// A request about one printer of the server, from the user asking.
ipp_t* printerRequest(ipp_op_t operation, const ServerConnection& server, const QString& printer);

// A paper as the printer names it ("w162h90", "A4"), and its size.
struct Paper {
    QByteArray name;
    QPageSize size;
};
using Papers = QList<Paper>;

struct PrinterLookup {
    QString printer;  // the printer chosen, else the server's default; empty when there is none
    Papers papers;    // the papers it names (none for a raw queue)
    Paper defaultPaper;
    QString problem;  // why it cannot take a job now; empty when it can
};
// `chosen` empty: the server's default printer (the user's own default first).
PrinterLookup lookUpPrinter(ServerConnection& server, const QString& chosen);

// Empty when `printer` takes jobs now; else why not.
QString printerProblemAt(ServerConnection& server, const QString& printer);

struct PrinterList {
    QStringList printers;   // the server's printers, each followed by its instances
    QString defaultPrinter;
    QString failure;        // why the list is missing; empty when it came
};
PrinterList listPrinters(ServerConnection& server);

// The papers of `printer` and the one it prints on unless told otherwise.
struct PrinterPapers {
    Papers papers;
    Paper defaultPaper;
    QString failure;
};
PrinterPapers papersOf(ServerConnection& server, const QString& printer);

// Asks `question` of the server at `address` on a thread of its own and
// waits for the answer (see awaitChange); `silent` when none came.
template <class Answer>
Answer askServer(const ServerAddress& address, std::function<Answer(ServerConnection&)> question, Answer silent)
{
    // A little beyond the connection's own limit: a question stuck elsewhere
    // (a name lookup of the network) does not hold the window either.
    constexpr int kBeyondLimitMs = 2000;
    const int limitMs = printServer().timeLimitMs;
    return askOnOtherThread<Answer>(
        [address, limitMs, question = std::move(question)] {
            ServerConnection server(address, limitMs);
            return question(server);
        },
        std::move(silent), QDeadlineTimer(limitMs + kBeyondLimitMs));
}

} // namespace pf::print
