#pragma once
// The expression language of filters, computed fields and evaluate():
// column references (by name, case-insensitive, or #n), string literals in
// '…' or "…" with ~ escapes (~' ~" ~~ ~t ~n ~r), numbers, comparisons
// (= <> != < > <= >=), and / or / not, parentheses, unary minus, + (texts
// joined, numbers added) and -, and the functions pos(text, find [, start])
// and lookupdisplay(column or compute object).
// Null propagates; a filter keeps a row only when its expression is true.
#include <QString>
#include <memory>

namespace pf::report {

class Layout;
class DataStore;
class Row;

struct ExprValue {
    enum class Kind { Null, Number, Text, Boolean };
    Kind kind = Kind::Null;
    double number = 0;
    bool boolean = false;
    QString text;

    bool isNull() const { return kind == Kind::Null; }
    bool isTrue() const { return kind == Kind::Boolean ? boolean : (kind == Kind::Number && number != 0); }
    // As evaluate() answers it: numbers without a needless fraction, true/false, "" for null.
    QString toText() const;
};

class Expression {
public:
    // nullptr with *error on a syntax error, an unknown column or function.
    // `computeDepth` bounds computes that refer to computes through lookupdisplay.
    static std::unique_ptr<Expression> parse(const QString& text, const Layout& layout, QString* error,
                                             int computeDepth = 0);
    ~Expression();

    ExprValue evaluate(const DataStore& store, const Row& row) const;
    // A row of the primary buffer (1-based); a row that does not exist reads nulls.
    ExprValue evaluate(const DataStore& store, long row) const;

    struct Node;
    const Node& root() const { return *m_root; }

private:
    Expression() = default;
    std::unique_ptr<Node> m_root;
};

// Unescape a quoted literal body (~ escapes), for callers outside the parser.
QString unescapeTilde(QStringView body);

} // namespace pf::report
