#pragma once
// Label window tests: the row number box, and a product with every label field.
#include "shop_fixture.h"
#include "support/label_windows.h"

#include <QString>
#include <ostream>

namespace test {

// The catalogue row number box of a single-label window (st_prid or st_2).
pf::StaticText* rowNumberBox(LabelWindow* w);

// A product with every label field filled.
Product labelProduct(qint64 id, const QString& name);

} // namespace test

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
