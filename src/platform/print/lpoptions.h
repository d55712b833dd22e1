#pragma once
// The printer instances the user set up on this machine (lpoptions files:
// the system's, then the user's own): named sets of job options of a printer,
// kept by the library on disk, never asked of the print server.
#include "platform/print/destination.h"

#include <QStringList>

namespace pf::print {

// The options set for `queue` and then for its instance `instance` (none for
// the printer itself), later lines winning.
JobOptions instanceOptions(const QByteArray& queue, const QByteArray& instance);
// The instances set up, "printer/instance", in the order the files name them.
QStringList instanceNames();

} // namespace pf::print
