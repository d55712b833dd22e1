#pragma once
// Rows of field texts handed over one at a time: what a file reader gives an
// import, so that a large file never has to be held as texts all at once.
#include <QString>
#include <QStringView>
#include <vector>

namespace pf {

class RowSource {
public:
    virtual ~RowSource() = default;
    // The fields of the next row into `fields` (the views last until the next
    // call); false at the end of the rows, or when the rest cannot be read
    // (failure() then says why).
    virtual bool next(std::vector<QStringView>& fields) = 0;
    // The row last given, as the file counts it: "第 3 行", "第 2 条记录".
    virtual QString place() const = 0;
    // Why the rows ended before the end of the file; empty when they did not.
    virtual QString failure() const { return {}; }
};

} // namespace pf
