#pragma once
// Where the jobs of a run go, and the options each job carries there. The
// printer is looked up once per run: the chosen printer or else the system's
// default, the papers it names and the options of its instance. Every job's
// print-server options are built here alone, from that and from the
// printer's settings at the job.
#include <QByteArray>
#include <QList>
#include <QPageSize>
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
    // The papers the printer offers, under the printer's own names (none
    // when it names no papers, as a raw queue does).
    QList<QPageSize> papers;
    // The options of the printer instance (its lpoptions), without the
    // attributes that only describe the printer.
    JobOptions instanceOptions;

    bool toFile() const { return !file.isEmpty(); }
    bool none() const { return file.isEmpty() && printer.isEmpty(); }
    // The print server's name of the printer: an instance is a set of
    // options of its printer, not a printer of its own.
    QByteArray queue() const { return printer.section(u'/', 0, 0).toLocal8Bit(); }
    QByteArray instance() const { return printer.section(u'/', 1).toLocal8Bit(); }

    // What the printer was set to when it was looked up: the setup dialog may
    // choose another printer in the middle of a run.
    bool pdf = false;
    QString chosen;
    bool stillChosenBy(const QPrinter& printer) const;
};

Destination destinationOf(const QPrinter& printer);

// The options of one job: the paper by the printer's own name, the
// orientation, copies and sides as `settings` has them now, then whatever
// else the instance sets.
JobOptions jobOptions(const Destination& where, const QPrinter& settings);

} // namespace pf::print
