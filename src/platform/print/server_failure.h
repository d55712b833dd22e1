#pragma once
// What went wrong with the print server, in the shop's words: neither the
// library's English texts nor its numbers ever reach the user.
#include <QString>

#include <cups/ipp.h>

namespace pf::print {

// The server did not answer within the time limit.
QString noAnswer();
// A connection that could not be made, or broke off, with this errno.
QString connectionFailure(int error);
// The server's refusal of a request about `printer` (empty: no printer named).
QString requestFailure(ipp_status_t status, const QString& printer);

} // namespace pf::print
