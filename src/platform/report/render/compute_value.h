#pragma once
// Values of compute objects: terms joined by '+' (texts are joined, numbers
// added), each term a literal, a column, any expression of the filter language,
// or one of page(), pagecount(), rowcount(), getrow(), today().
#include <QHash>
#include <QString>
#include <memory>

namespace pf::report {

class Layout;
class DataStore;
class Expression;
struct LayoutObject;

struct PageInfo {
    int page = 1;
    int pageCount = 1;
};

// Parsed terms, kept per layout; clear() when the layout changes.
class ComputeCache {
public:
    ComputeCache();
    ~ComputeCache();
    void clear();
    const Expression* term(const QString& text, const Layout& layout);

private:
    QHash<QString, std::shared_ptr<Expression>> m_terms;
};

QString computeText(const LayoutObject& object, const Layout& layout, const DataStore* store,
                    long row, const PageInfo& page, ComputeCache& cache);

} // namespace pf::report
