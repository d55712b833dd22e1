#pragma once
// The eleven label-window launchers of main01's second button row, and the
// launch they share with the record editor's: the product is the one the
// user chose (the current row's id, read before anything else), the
// catalogue is saved at once, and the window opens on that product, found
// again by its id, so that it shows what the grid shows.
#include "platform/core/values.h"
#include "platform/runtime/control_table.h"

#include <functional>

class Main01;
namespace pf { class Window; }

namespace catalogue {

// Opens one window with the product id parameter and main01 as parent.
using LabelOpener = std::function<void(const pf::OptText& parm, pf::Window* parent)>;

// One launch. Opens nothing, and says why, when the grid has no current row,
// the row has no whole-number id or the saved catalogue no longer holds that
// product; opens nothing when the save failed (the save said why).
void launchLabelWindow(Main01& w, const LabelOpener& open);

// The launcher buttons' rows of main01's command table.
pf::CommandTable launcherCommands(Main01& w);

} // namespace catalogue
