#pragma once
// Column-label window tests: a shop whose d107–d111 name a small two-across
// sheet (tests/fixtures/column/sheet.psr: columns id, s1, s13; a line l_1 from
// x 100 to 600; a text t_1; band height 800), with main01 open.
#include "shop_fixture.h"

#include "labels/column/column_label_window.h"

#include <QPointer>
#include <ostream>

namespace test {

class ColumnTest : public ShopFixture {
protected:
    void SetUp() override;

    // Open a column-label window ("w_107" … "w_111") with a product id parameter.
    ColumnLabelWindow* open(const QString& key, const pf::OptText& parm = QStringLiteral("1"));
    // Build a window's controls without opening it.
    std::unique_ptr<ColumnLabelWindow> created(const QString& key);
};

} // namespace test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
