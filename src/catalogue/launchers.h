#pragma once
// The eleven label-window launchers of main01's second button row, and the
// launch they share with the record editor's: the product is the one the
// user chose (the current row's id, read before anything else), the
// catalogue is saved at once, and the window opens on that product, found
// again by its id, so that it shows what the grid shows.
#include "platform/core/values.h"
#include "platform/runtime/control_table.h"
#include "platform/runtime/window.h"

#include <functional>

class Main01;

namespace catalogue {

// Opens one window with the product id parameter and main01 as parent.
using ProductOpener = std::function<void(const pf::OptText& parm, pf::Window* parent)>;

// The opener of the window held in the global variable `var`. A window that
// is open already only comes forward, so it is handed the new product:
// otherwise it would go on showing, and printing, the one it was opened on.
template <class W>
ProductOpener openerOf(QPointer<W>& var)
{
    return [&var](const pf::OptText& parm, pf::Window* parent) {
        const bool alreadyOpen = var && var->isOpen();
        pf::openWithParm(var, parm, parent);
        if (alreadyOpen && var)
            var->showProduct(parm);
    };
}

// One launch. Opens nothing, and says why, when the grid has no current row,
// the row has no whole-number id or the saved catalogue no longer holds that
// product; opens nothing when the save failed (the save said why).
void launchOnChosenProduct(Main01& w, const ProductOpener& open);

// The launcher buttons' rows of main01's command table.
pf::CommandTable launcherCommands(Main01& w);

} // namespace catalogue
