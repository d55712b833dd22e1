#pragma once
// Describe with the rows at hand: evaluate('<expression>', <row>) answers the
// expression's value in that primary-buffer row; everything else is the
// layout's own describe.
#include "platform/report/data/display_format.h"
#include "platform/report/data/expression.h"

#include <QString>
#include <memory>

namespace pf::report {

class Layout;
class DataStore;

QString describeReport(const Layout& layout, const DataStore* store, const QString& expression);

// evaluate('<expression>', row) made ready once and then answered for row
// after row, exactly as describeReport answers it: the describe text, the
// expression and the columns' displays are read when it is made. It answers
// for the layout and rows as they are then; make it again after anything may
// have changed them.
class PreparedEvaluate {
public:
    PreparedEvaluate(const Layout& layout, const DataStore* store, const QString& expression);
    QString answer(long row) const;

private:
    const DataStore* m_store;
    std::shared_ptr<const Expression> m_expression;
    ColumnDisplays m_displays;
};

} // namespace pf::report
