#pragma once
// Opening the label windows in tests: each window by its key, the product id
// handed over as the launchers do, and the demo label rows.
#include "labels/common/label_window.h"
#include "shop_fixture.h"

#include <QString>
#include <functional>
#include <memory>
#include <ostream>

namespace test {

struct LabelWindowKind {
    const char* key;        // "w_102" …
    std::function<LabelWindow*(const pf::OptText& parm)> open;
    std::function<LabelWindow*()> current;   // the window's global variable
    // A new window with its controls built (create) but not opened.
    std::function<std::unique_ptr<LabelWindow>()> created;
};

// The six single-label windows and w_107, in this order:
// w_102, w_103, w_104, w_105, w_106, w_112, w_107.
const std::vector<LabelWindowKind>& labelWindowKinds();
const LabelWindowKind& labelWindowKind(const QString& key);

// The catalogue row number box of a single-label window (st_prid or st_2).
pf::StaticText* rowNumberBox(LabelWindow* w);

// A product with every label field filled.
Product labelProduct(qint64 id, const QString& name);

} // namespace test

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
