#include "platform/office/xls_reader/formula_size.h"

#include "platform/office/xls_reader/little_endian.h"

namespace xls {

namespace {
// The bytes after a token's identifier, by the identifier; -1 for a token
// of its own size (strings, choices, array constants), -2 for one the
// reader does not know.
int tokenSize(uint8_t id, Biff biff)
{
    const bool b8 = biff == Biff::Eight;
    if (id >= 0x03 && id <= 0x16) return 0; // operators, parentheses, missing argument
    switch (id) {
    case 0x01: case 0x02: return 4;   // shared or array formula, table
    case 0x17: case 0x19: return -1;  // string; attribute (a choice has a jump table)
    case 0x18: return b8 ? -1 : -2;   // the natural-language references of Excel 97, by their kind
    case 0x1C: case 0x1D: return 1;   // error, boolean
    case 0x1E: return 2;              // integer
    case 0x1F: return 8;              // number
    default: break;
    }
    if (id < 0x20 || id > 0x7D) return -2;
    switch (id & 0x1F) { // operand tokens, in three classes
    case 0x00: return 7;              // array constant, its values after the tokens
    case 0x01: return 2;              // function
    case 0x02: return 3;              // function with a count of arguments
    case 0x03: return b8 ? 4 : 14;    // name
    case 0x04: case 0x0A: case 0x0C: return b8 ? 4 : 3;  // cell references
    case 0x05: case 0x0B: case 0x0D: return b8 ? 8 : 6;  // area references
    case 0x06: case 0x07: case 0x08: return 6;           // reference subexpressions
    case 0x09: case 0x0E: case 0x0F: return 2;
    case 0x19: return b8 ? 6 : 24;    // external name
    case 0x1A: case 0x1C: return b8 ? 6 : 17;  // 3D cell references
    case 0x1B: case 0x1D: return b8 ? 10 : 20; // 3D area references
    default: return -2;
    }
}

// The size of an array constant's values in BIFF8: columns and rows less
// one, then each value with its kind; 0 when they run past `data`.
size_t arrayValuesSize(Bytes data)
{
    if (data.size() < 3) return 0;
    const size_t values = (size_t(data[0]) + 1) * (size_t(u16(data.data() + 1)) + 1);
    size_t at = 3;
    for (size_t i = 0; i < values; ++i) {
        if (at >= data.size()) return 0;
        const uint8_t kind = data[at++];
        size_t size = 8; // empty, number, boolean, error
        if (kind == 0x02) { // text: its length, option byte and characters
            if (data.size() - at < 3) return 0;
            size = 3 + size_t(u16(data.data() + at)) * ((data[at + 2] & 0x01) ? 2 : 1);
        } else if (kind != 0x00 && kind != 0x01 && kind != 0x04 && kind != 0x10) {
            return 0;
        }
        if (data.size() - at < size) return 0;
        at += size;
    }
    return at;
}
} // namespace

FormulaFit formulaFits(Bytes expression, Bytes rest, Biff biff)
{
    const bool b8 = biff == Biff::Eight;
    size_t arrays = 0, subexpressions = 0;
    for (size_t at = 0; at < expression.size();) {
        const uint8_t id = expression[at++];
        if (id == 0x00) return FormulaFit::Broken; // no token has the number 0
        int size = tokenSize(id, biff);
        if (size == -2) return FormulaFit::Untold;
        if (size == -1) {
            const size_t left = expression.size() - at;
            if (id == 0x17) { // a string: its length, (BIFF8) its option byte, the characters
                if (left < (b8 ? 2u : 1u)) return FormulaFit::Broken;
                size = b8 ? 2 + expression[at] * ((expression[at + 1] & 0x01) ? 2 : 1) : 1 + expression[at];
            } else if (id == 0x18) { // its kind, then four bytes; those with data after the tokens are not told
                if (left < 1) return FormulaFit::Broken;
                const uint8_t kind = expression[at];
                if (kind != 0x01 && kind != 0x02 && kind != 0x03 && kind != 0x06 && kind != 0x07 && kind != 0x0A
                    && kind != 0x10 && kind != 0x1D)
                    return FormulaFit::Untold;
                size = 5;
            } else { // an attribute: three bytes, a choice also its jump table
                if (left < 3) return FormulaFit::Broken;
                size = (expression[at] & 0x04) ? 3 + 2 * (u16(expression.data() + at + 1) + 1) : 3;
            }
        }
        if (id >= 0x20 && (id & 0x1F) == 0x00) ++arrays;
        if (id >= 0x20 && (id & 0x1F) == 0x06) ++subexpressions;
        if (expression.size() - at < size_t(size)) return FormulaFit::Broken;
        at += size_t(size);
    }
    if (arrays > 0 && !b8) return FormulaFit::Untold;
    // The data after the tokens, in their order; the reader does not follow
    // the order where both kinds come together.
    if (arrays > 0 && subexpressions > 0) return FormulaFit::Untold;
    size_t at = 0;
    for (size_t i = 0; i < arrays; ++i) {
        const size_t size = arrayValuesSize(rest.subspan(at));
        if (size == 0) return FormulaFit::Broken;
        at += size;
    }
    for (size_t i = 0; i < subexpressions; ++i) { // a count, then that many ranges
        if (rest.size() - at < 2) return FormulaFit::Broken;
        at += 2 + size_t(u16(rest.data() + at)) * (b8 ? 8 : 6);
        if (at > rest.size()) return FormulaFit::Broken;
    }
    return FormulaFit::Inside; // bytes after the data are left, as Excel leaves them
}

} // namespace xls
