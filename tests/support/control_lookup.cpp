#include "control_lookup.h"

namespace test {

pf::CommandButton* buttonNamed(const pf::Window* window, const char* name)
{
    if (!window || !name)
        return nullptr;
    for (pf::Control* c : window->control())
        if (c->name() == QLatin1String(name))
            return qobject_cast<pf::CommandButton*>(c);
    return nullptr;
}

} // namespace test
