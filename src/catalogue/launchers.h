#pragma once
// The eleven label-window launchers of main01's second button row. Each accepts
// the grid's pending edit, saves the catalogue at once, then opens its label
// window on the current product, so that the label shows what the grid shows.
#include "platform/core/values.h"

#include <functional>

class Main01;
namespace pf { class Window; }

namespace catalogue {

// Opens one label window with the product id parameter and main01 as parent.
using LabelOpener = std::function<void(const pf::OptText& parm, pf::Window* parent)>;

// One launch. Opens nothing when the save failed, when the grid has no current
// row or when the row's id is not a usable number. An empty opener (a window
// not built yet) still accepts and saves.
void launchLabelWindow(Main01& w, const LabelOpener& open);

// Give each launcher button its clicked handler.
void wireLaunchers(Main01& w);

} // namespace catalogue
