#pragma once
// The application's own icon ("AppIcon!"), shown by every window of the program.
#include <QIcon>

namespace pf {

// A price tag drawn at the usual icon sizes.
QIcon appIcon();

} // namespace pf
