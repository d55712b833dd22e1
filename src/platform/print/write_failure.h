#pragma once
// Why a file (or the memory a job is kept in) could not be written, in the
// shop's words, from the system's error number.
#include <QString>

namespace pf::print {

QString writeFailure(int error);

} // namespace pf::print
