#pragma once
// The expression language of filters, computed fields and evaluate():
// column references (by name, case-insensitive, or #n), string literals in
// '…' or "…" with ~ escapes (~' ~" ~~ ~t ~n ~r), numbers, comparisons
// (= <> != < > <= >=), and / or / not, parentheses, unary minus, + (texts
// joined, numbers added) and -, and the functions pos(text, find [, start])
// and lookupdisplay(column or compute object).
// Null propagates; a filter keeps a row only when its expression is true.
//
// An expression is read into a flat list of steps in postfix order and run on
// a stack of values, so that its length never deepens the call stack: an
// operator chain of any length the parser accepts runs in constant stack
// depth. Nesting (parentheses, unary minus, not, function arguments, computes
// read through lookupdisplay) is bounded while parsing.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace pf::report {

class Layout;
class DataStore;
class Row;
class ColumnDisplay;

struct ExprValue {
    enum class Kind { Null, Number, Text, Boolean };
    Kind kind = Kind::Null;
    double number = 0;
    bool boolean = false;
    QString text;

    bool isNull() const { return kind == Kind::Null; }
    bool isTrue() const { return kind == Kind::Boolean ? boolean : (kind == Kind::Number && number != 0); }
    // As evaluate() answers it: numbers without a needless fraction, true/false, "" for null.
    QString toText() const&;
    QString toText() &&; // a text is handed over rather than shared
};

// The displays of a layout's table columns by column index, made once for
// evaluating on many rows (see ColumnDisplay); a column without one is shown
// as the layout says at the time.
using ColumnDisplays = std::vector<std::optional<ColumnDisplay>>;

class Expression {
public:
    // nullptr with *error on a syntax error, an unknown column or function, or
    // nesting deeper than the parser allows.
    // `computeDepth` bounds computes that refer to computes through lookupdisplay.
    static std::unique_ptr<Expression> parse(const QString& text, const Layout& layout, QString* error,
                                             int computeDepth = 0);
    ~Expression();

    ExprValue evaluate(const DataStore& store, const Row& row) const;
    // A row of the primary buffer (1-based); a row that does not exist reads nulls.
    ExprValue evaluate(const DataStore& store, long row) const;
    // The same, with lookupdisplay of a column shown through `displays` (one
    // per table column of the store's layout) rather than the layout itself.
    ExprValue evaluate(const DataStore& store, long row, const ColumnDisplays& displays) const;
    // The columns whose display the expression asks for through lookupdisplay,
    // those of the computes it reads included (as they were read).
    std::vector<int> displayedColumns() const;

private:
    friend struct ExpressionParser;
    friend struct ExpressionRun;
    struct Step;
    struct ComputeRef;
    Expression();
    // A compute read through lookupdisplay shares the nesting budget of the
    // expression that reads it (`depth` levels used so far).
    static std::unique_ptr<Expression> parseNested(const QString& text, const Layout& layout, QString* error,
                                                   int computeDepth, int depth);
    std::vector<Step> m_steps;
    std::vector<ExprValue> m_literals;
    std::vector<ComputeRef> m_computes;
};

// Unescape a quoted literal body (~ escapes), for callers outside the parser.
QString unescapeTilde(QStringView body);

} // namespace pf::report
