#pragma once
// Describe with the rows at hand: evaluate('<expression>', <row>) answers the
// expression's value in that primary-buffer row; everything else is the
// layout's own describe.
#include <QString>

namespace pf::report {

class Layout;
class DataStore;

QString describeReport(const Layout& layout, const DataStore* store, const QString& expression);

} // namespace pf::report
