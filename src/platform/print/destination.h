#pragma once
// Where the jobs of a run go, and the options each job carries there. The
// printer is looked up once per run: the chosen printer or else the print
// server's default, the papers it names, the options of its instance and
// whether it takes jobs now. Every job's print-server options are built here
// alone, from that and from the printer's settings at the job.
#include "platform/print/server_link.h"
#include "platform/print/server_questions.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class QPrinter;

namespace pf::print {

using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

struct Destination {
    // The layer's PDF writer: each job is written to this file, replacing the one before.
    QString file;
    // A printer of the print server, "name" or "name/instance". With neither
    // a file nor a printer there is no printer at all.
    QString printer;
    // The server that has it.
    ServerAddress server;
    // The papers the printer offers, under the printer's own names (none
    // when it names no papers, as a raw queue does).
    Papers papers;
    // The options of the printer instance (its lpoptions) that a job does
    // not set itself.
    JobOptions instanceOptions;
    // Why it could not take a job when it was looked up; empty when it could.
    QString problem;

    bool toFile() const { return !file.isEmpty(); }
    bool none() const { return file.isEmpty() && printer.isEmpty(); }
    // The print server's name of the printer (see queueOf).
    QByteArray queue() const { return queueOf(printer); }

    // What the printer was set to when it was looked up: the setup dialog may
    // choose another printer in the middle of a run.
    QString chosen;
    bool stillChosenBy(const QPrinter& printer) const;
};

// Looks the printer up; on the user-interface thread the windows go on
// meanwhile (see askServer).
Destination destinationOf(const QPrinter& printer);

// The options of one job: the paper by the printer's own name, the
// orientation, copies and sides as `settings` has them now, then whatever
// else the instance sets.
JobOptions jobOptions(const Destination& where, const QPrinter& settings);

} // namespace pf::print
