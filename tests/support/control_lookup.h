#pragma once
// Finding a window's controls by name, as a test drives them.
#include "platform/runtime/controls.h"
#include "platform/runtime/window.h"

namespace test {

// The command button of `window` whose control name is `name`; null when there is none.
pf::CommandButton* buttonNamed(const pf::Window* window, const char* name);

} // namespace test
