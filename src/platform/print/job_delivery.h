#pragma once
// Hands one finished job (a PDF document) to where it goes: written whole to
// the PDF file, or sent to the print server as a job of its own.
#include "platform/print/destination.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace pf::print {

// Empty when the job was taken (the file written whole, or the print server
// accepted the job); else why not, in words for the user.
QString deliver(const QByteArray& document, const Destination& where, const JobOptions& options,
                const QString& title);

// The same, one job after the other over one connection to the print
// server (the jobs of a run); each job has the server's time limit. Every
// quarter of a second of a run it also asks whether the printer still takes
// jobs: one stopped meanwhile would hold them without a word.
class JobDelivery {
public:
    JobDelivery();
    ~JobDelivery();
    QString deliver(const QByteArray& document, const Destination& where, const JobOptions& options,
                    const QString& title);

private:
    std::unique_ptr<ServerConnection> m_server;
    QElapsedTimer m_checked; // since the printer was last asked (the run asked it at its start)
};

} // namespace pf::print
