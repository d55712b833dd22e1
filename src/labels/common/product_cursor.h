#pragma once
// How the label windows see the catalogue: a cursor over its products. The
// catalogue window implements it and registers itself while it is open; the
// label windows never reach into it otherwise, and tests register a fake.
#include "platform/core/values.h"

#include <QtGlobal>

namespace labels {

class ProductCursor {
public:
    virtual ~ProductCursor() = default;
    // The catalogue's current row, 0 when it has none.
    virtual qint32 currentRow() const = 0;
    // How many rows the catalogue shows now (a search may show fewer than it holds).
    virtual qint32 rowCount() const = 0;
    // The id of the product in a row; null for no such row or no whole id.
    virtual pf::OptInt productIdAt(qint32 row) const = 0;
    // How many products the catalogue holds (the bound of a batch run).
    virtual qint32 productCount() const = 0;
    // Move on by `rows` rows, as that many clicks on the catalogue's
    // next-row command queued behind what is already waiting; the catalogue
    // stays on its last row.
    virtual void stepOn(int rows) = 0;
    // Make `row` the current row at once: the row of the label a batch
    // prints, or of the first label a failed batch did not print.
    virtual void showRow(qint32 row) = 0;
};

// The registered cursor, or null while no catalogue is open.
ProductCursor* productCursor();
// Register (or, with null, withdraw) the catalogue's cursor.
void setProductCursor(ProductCursor* cursor);

} // namespace labels
