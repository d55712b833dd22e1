#pragma once
// The label windows by key, as the tests of several folders open them: each
// with its global variable, opened with a product id as the launchers hand it
// over, or only built.
#include "labels/common/label_window.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace test {

struct LabelWindowKind {
    const char* key;   // "w_102" …
    std::function<LabelWindow*(const pf::OptText& parm, pf::Window* parent)> openIn;
    std::function<LabelWindow*()> current;   // the window's global variable
    // A new window with its controls built (create) but not opened.
    std::function<std::unique_ptr<LabelWindow>()> created;

    // Opened on its own, with no parent window.
    LabelWindow* open(const pf::OptText& parm) const { return openIn(parm, nullptr); }
};

// The six single-label windows and w_107, in this order:
// w_102, w_103, w_104, w_105, w_106, w_112, w_107.
const std::vector<LabelWindowKind>& labelWindowKinds();
// The two- to four-across windows: w_108, w_109, w_110, w_111.
const std::vector<LabelWindowKind>& sheetWindowKinds();
// Any of the eleven.
const LabelWindowKind& labelWindowKind(const QString& key);

// The entry of a table of per-window cases (anything with a `key`) for `key`.
template <class Kind>
const Kind& kindByKey(const std::vector<Kind>& kinds, const QString& key)
{
    for (const Kind& k : kinds)
        if (key == QLatin1String(k.key))
            return k;
    throw std::out_of_range("no such label window");
}

} // namespace test
