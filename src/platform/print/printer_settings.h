#pragma once
// The program's printers are settings: the paper, the way up, resolution and
// copies, the printer chosen or the PDF file instead. The print layer looks
// the printer up itself, with a time limit (see destinationOf). Qt's own
// printer support would ask the print server, without any limit, whenever a
// printer is made or another one is chosen; these functions make and set
// the settings without Qt asking anything.
#include <QString>
#include <memory>

class QPrinter;

namespace pf::print {

// Settings for the print server's default printer, on the PDF writer's
// defaults (no printer is asked while it is made).
std::unique_ptr<QPrinter> makeSettingsPrinter();

// The printer the next jobs go to, "name" or "name/instance"; empty: the
// print server's default.
void choosePrinter(QPrinter& settings, const QString& printer);

// Every job is written to this PDF file instead of a printer; empty: the jobs
// go to the printer again.
void printToFile(QPrinter& settings, const QString& pdf);

// Once the print server has told the paper its default printer prints on,
// `settings` take it, as a printer's settings take the printer's own paper
// where theirs is not among its papers, unless another paper was chosen
// meanwhile. Asked in the background: nothing waits for the answer.
void takeDefaultPaperLater(QPrinter& settings);

} // namespace pf::print
