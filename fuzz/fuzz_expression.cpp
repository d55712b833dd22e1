// Any text as a filter, modify or describe expression on a small layout with
// rows: parsed or refused, evaluated on every row, never a crash.
#include "platform/report/data/data_store.h"
#include "platform/report/data/describe_data.h"
#include "platform/report/data/expression.h"
#include "platform/report/layout/layout.h"
#include "platform/report/layout/modify.h"

#include <cstdint>

namespace {

pf::report::Layout makeLayout()
{
    using namespace pf::report;
    Layout layout;
    layout.table.columns = {{"id", ColumnType::Long, 0, "ba001.id", true, true},
                            {"s1", ColumnType::Char, 60, "ba001.s1", false, true},
                            {"s6", ColumnType::Decimal, 2, "ba001.s6", false, true}};
    LayoutObject column;
    column.kind = ObjectKind::Column;
    column.name = "s1";
    column.codeTable = {{"甲", "a"}};
    layout.objects.push_back(column);
    LayoutObject compute;
    compute.kind = ObjectKind::Compute;
    compute.name = "c_1";
    compute.expression = "lookupdisplay(c_1) + s1";
    layout.objects.push_back(compute);
    LayoutObject line;
    line.kind = ObjectKind::Line;
    line.name = "l_1";
    layout.objects.push_back(line);
    return layout;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pf::report;
    static Layout layout = makeLayout();
    static DataStore* store = [] {
        auto* s = new DataStore();
        s->setLayout(&layout);
        s->importRows({{"1", "a", "3.5"}, {"", "", ""}, {"-7", "It's ~", "0.01"}}, 1);
        return s;
    }();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    if (auto e = Expression::parse(text, layout, &error)) {
        for (long row = 0; row <= store->rowCount() + 1; ++row) e->evaluate(*store, row).toText();
    }
    describeReport(layout, store, text);
    describeReport(layout, store, "evaluate('" + text + "', 1)");
    Layout copy = layout;
    modifyLayout(copy, text);
    if (store->setFilter(text) == 1) store->filter();
    store->setFilter(QString());
    store->filter();
    return 0;
}
