#pragma once
// Whether the application's printer can take a job now, and whether the print
// server took the job just sent: printing never fails without a word.
#include <QString>

class QPrinter;

namespace pf::report {

// The printer a job goes to: the one chosen, else the system's default
// ("name/instance" for an instance of a printer).
QString chosenName(const QPrinter& printer);

// Empty when `printer` can take a job; else why not, in words for the user
// (no printer at all, the print server not running, no such printer, a
// printer that is stopped or refuses jobs).
QString printerProblem(const QPrinter& printer);

// After a job on a system printer has ended: empty when the print server
// accepted it, else its answer.
QString jobProblem(const QPrinter& printer);

} // namespace pf::report
