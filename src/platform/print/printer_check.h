#pragma once
// Whether a run's printer can take jobs now: printing never fails without a word.
#include <QString>

namespace pf::print {

struct Destination;

// Empty when `where` can take a job; else why not, in words for the user (no
// printer at all, the print server not running or not answering, no such
// printer, a printer that is stopped or refuses jobs, a PDF file that cannot
// be written). Asks the print server; on the user-interface thread the
// windows go on meanwhile (see askServer).
QString printerProblem(const Destination& where);

} // namespace pf::print
