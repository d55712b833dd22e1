#pragma once
// Whether a formula record holds its formula: the parsed expression (its
// tokens) and, after it, the data some tokens keep there (array constants,
// the ranges of a reference subexpression).
#include "platform/office/xls_reader/record.h"

namespace xls {

enum class FormulaFit : uint8_t {
    Inside,   // the tokens and their data lie inside the bytes
    Untold,   // a token whose size the reader does not know: the bytes may hold it
    Broken,   // a token 0, the tokens run past their length, or the data after them past the record
};

// `expression`: the tokens, as long as the record says; `rest`: the bytes
// of the record after them.
FormulaFit formulaFits(Bytes expression, Bytes rest, Biff biff);

} // namespace xls
