#include "labels/common/product_cursor.h"

namespace labels {

namespace {
ProductCursor* registered = nullptr;
} // namespace

ProductCursor* productCursor() { return registered; }

void setProductCursor(ProductCursor* cursor) { registered = cursor; }

} // namespace labels
