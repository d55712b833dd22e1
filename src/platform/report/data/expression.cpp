/*
 * Reads expression text by recursive descent into postfix steps, with side tables for literals and
 * referenced computes, and runs them on a stack of values. Column names become indices while
 * parsing, so an expression belongs to the layout it was read against; computes are looked up
 * again by name on each run. Each evaluate call builds a short-lived run over the store, one row
 * and optional displays, and a compute runs in a copy of it one level deeper. The runner does not
 * check its stack: it relies on the parser writing an operator only after its operands.
 */
#include "platform/report/data/expression.h"
#include "platform/report/data/data_store.h"
#include "platform/report/data/display_format.h"
#include "platform/report/layout/layout.h"
#include "platform/core/values.h"

#include <QVarLengthArray>

#include <cmath>
#include <utility>

namespace pf::report {

namespace {
// Nesting while parsing, counted across the computes an expression reads
// through lookupdisplay: each level costs a few parser frames, so this keeps
// the parser far inside any thread's stack.
constexpr int kMaxDepth = 200;
constexpr int kMaxLength = 64 * 1024; // characters of one expression
// Limits both parsing and running. A compute that refers to itself therefore ends in a parse error
// once the limit is reached, not in endless recursion.
constexpr int kMaxComputeDepth = 8;   // lookupdisplay of computes referring to computes

// The runner treats an operator without a case of its own as binary and takes two values off the
// stack, so a new operator with another number of operands needs its own case there.
enum class Op : quint8 { Literal, Column, LookupColumn, LookupCompute, Not, And, Or, Neg, Add, Sub,
                         Eq, Ne, Lt, Gt, Le, Ge, Pos };

ExprValue number(double v) { ExprValue r; r.kind = ExprValue::Kind::Number; r.number = v; return r; }
ExprValue boolean(bool v) { ExprValue r; r.kind = ExprValue::Kind::Boolean; r.boolean = v; return r; }
ExprValue text(QString v) { ExprValue r; r.kind = ExprValue::Kind::Text; r.text = std::move(v); return r; }

ExprValue fromCell(const Cell& c)
{
    switch (c.kind) {
    case Cell::Kind::Integer: return number(double(c.integer));
    case Cell::Kind::Real: return number(c.real);
    case Cell::Kind::Text: return text(c.text);
    case Cell::Kind::Null: break;
    }
    return {};
}
} // namespace

// Leaves the value's text moved from, so it is for values that are not read again.
QString ExprValue::toText() &&
{
    return kind == Kind::Text ? std::move(text) : std::as_const(*this).toText();
}

QString ExprValue::toText() const&
{
    switch (kind) {
    case Kind::Number: return numberToText(number).value_or(QString());
    case Kind::Text: return text;
    case Kind::Boolean: return boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Null: break;
    }
    return {};
}

// "a~tb" gets a tab and "~~" gives "~". Before any other character the tilde is simply dropped,
// and a lone tilde at the very end is kept.
QString unescapeTilde(QStringView body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        QChar c = body[i];
        if (c == u'~' && i + 1 < body.size()) {
            const QChar n = body[++i];
            c = n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        }
        out += c;
    }
    return out;
}

// One step of the postfix program: pushes a value, or replaces the values on
// top of the stack by its result.
struct Expression::Step {
    Op op = Op::Literal;
    int arg = 0; // Literal: index into m_literals; Column, LookupColumn: the column;
                 // LookupCompute: index into m_computes; Pos: its number of arguments
};

// Keeps the source text beside the parsed form, so that a run can tell whether the compute has
// been edited since.
struct Expression::ComputeRef {
    QString name;                         // the object, found in the layout in force
    QString text;                         // the expression `parsed` was read from
    std::shared_ptr<Expression> parsed;
};

// Defined here because the header only declares Step and ComputeRef, and the vectors holding them
// need the complete types.
Expression::Expression() = default;
Expression::~Expression() = default;

// ---- Running ----------------------------------------------------------------

namespace {

// Gives the sign of a against b, and clears *ok when the kinds cannot be compared, such as a
// boolean with a number. Two texts compare as text, case-sensitively, even when both hold digits:
// "10" sorts before "9", while the number 10 is greater than the text "9". Callers deal with nulls
// beforehand.
int compareValues(const ExprValue& a, const ExprValue& b, bool* ok)
{
    *ok = true;
    using K = ExprValue::Kind;
    if (a.kind == K::Number && b.kind == K::Number) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == K::Text && b.kind == K::Text) return a.text.compare(b.text);
    if (a.kind == K::Boolean && b.kind == K::Boolean) return int(a.boolean) - int(b.boolean);
    // A number against a text holding a number compares as numbers.
    if ((a.kind == K::Number && b.kind == K::Text) || (a.kind == K::Text && b.kind == K::Number)) {
        const ExprValue& t = a.kind == K::Text ? a : b;
        bool isNumber = false;
        const double v = t.text.trimmed().toDouble(&isNumber);
        if (isNumber) {
            // Puts the converted number back on its own side, so the sign still means a against b.
            const double x = a.kind == K::Number ? a.number : v, y = b.kind == K::Number ? b.number : v;
            return x < y ? -1 : x > y ? 1 : 0;
        }
    }
    *ok = false;
    return 0;
}

// Both operands are always evaluated: evaluation reads only, so the results
// are those of evaluating the right side only when the left does not decide.
ExprValue binary(Op op, const ExprValue& a, const ExprValue& b)
{
    switch (op) {
    case Op::And:
        // False outweighs null: null and false is false, but null and true is null. A non-null
        // value that is not true, such as a text, counts as false.
        if ((!a.isNull() && !a.isTrue()) || (!b.isNull() && !b.isTrue())) return boolean(false);
        if (a.isNull() || b.isNull()) return {};
        return boolean(true);
    case Op::Or:
        // The mirror of And: true outweighs null, and otherwise a null makes the result null.
        if (a.isTrue() || b.isTrue()) return boolean(true);
        if (a.isNull() || b.isNull()) return {};
        return boolean(false);
    case Op::Add:
    case Op::Sub:
        if (a.isNull() || b.isNull()) return {};
        if (a.kind == ExprValue::Kind::Number && b.kind == ExprValue::Kind::Number)
            return number(op == Op::Add ? a.number + b.number : a.number - b.number);
        // Anything but two numbers is joined as text, so 1 + 'a' gives "1a". Subtraction has no
        // such meaning and gives null.
        if (op == Op::Add) return text(a.toText() + b.toText());
        return {};
    default:
        break;
    }
    // Comparisons.
    if (a.isNull() || b.isNull()) return {};
    bool ok = false;
    const int c = compareValues(a, b, &ok);
    // Values that cannot be compared are surely not equal, so <> is true and = is false. They have
    // no order, so the other comparisons give null.
    if (!ok) return op == Op::Ne ? boolean(true) : op == Op::Eq ? boolean(false) : ExprValue{};
    switch (op) {
    case Op::Eq: return boolean(c == 0);
    case Op::Ne: return boolean(c != 0);
    case Op::Lt: return boolean(c < 0);
    case Op::Gt: return boolean(c > 0);
    case Op::Le: return boolean(c <= 0);
    default: return boolean(c >= 0);
    }
}

// Positions count from 1 and 0 means not found: pos('banana', 'an', 3) searches from index 2,
// finds index 3 and answers 4. A null text or a start that is not a number gives null.
ExprValue position(const ExprValue& s, const ExprValue& f, const ExprValue* start)
{
    if (s.isNull() || f.isNull()) return {};
    const QString hay = s.toText(), needle = f.toText();
    qsizetype from = 0;
    if (start) {
        if (start->kind != ExprValue::Kind::Number) return {};
        // Any number may come: one past the text finds nothing, and only a
        // number in range may become an index.
        const double first = start->number;
        // Written as a negated <= so that a NaN also stops here, before the cast to an index.
        if (!(first <= double(hay.size()) + 1)) return number(0);
        from = first < 1 ? 0 : qsizetype(first) - 1;
    }
    // A failed search returns -1, which becomes 0 here.
    return number(double(hay.indexOf(needle, from) + 1));
}

} // namespace

// Holds references to the store and row, so it must not outlive the evaluate call that made it.
struct ExpressionRun {
    const DataStore& store;
    const Row& row;
    const ColumnDisplays* displays;
    int depth; // computes entered through lookupdisplay

    // Prefers the prepared display and asks the layout when there is none for this column. A null
    // cell stays null instead of becoming "", so it still propagates through the rest of the
    // expression.
    ExprValue lookupColumn(int column) const
    {
        Cell c = codec::decode(row.data(), column);
        if (c.isNull()) return {};
        if (displays && size_t(column) < displays->size() && (*displays)[size_t(column)])
            return text((*displays)[size_t(column)]->text(std::move(c)));
        return text(displayValue(store.layout(), column, c));
    }

    ExprValue lookupCompute(const Expression::ComputeRef& ref) const
    {
        // Stops computes that lead back to each other while running, as the parser's own limit
        // does while reading.
        if (!ref.parsed || depth >= kMaxComputeDepth) return {};
        const Layout* layout = store.layout();
        const LayoutObject* compute = layout ? layout->findObject(ref.name) : nullptr;
        if (!compute || compute->kind != ObjectKind::Compute) return {};
        const ExpressionRun inner{store, row, displays, depth + 1};
        ExprValue v;
        // Equal text means the parsed form still fits, which saves parsing again for each row.
        if (compute->expression == ref.text) {
            v = inner.run(*ref.parsed);
        } else {
            // The compute was changed after this expression was read.
            QString error;
            // Starting at the limit less one lets the new text refer to one further level of
            // computes and no more. The result is not kept, so this parse is repeated on each
            // evaluation until the outer expression is read again. Text that no longer parses
            // gives null.
            const auto fresh = Expression::parse(compute->expression, *layout, &error, kMaxComputeDepth - 1);
            if (!fresh) return {};
            v = inner.run(*fresh);
        }
        // The compute's format applies to numbers only. The result is text or null, so adding to
        // it with + joins texts.
        if (v.kind == ExprValue::Kind::Number) return text(formatCell(Cell::ofNumber(v.number), compute->format));
        return v.isNull() ? v : text(v.toText());
    }

    // Literals, columns and lookupdisplay: the steps that push a value.
    ExprValue operand(const Expression& e, const Expression::Step& step) const
    {
        switch (step.op) {
        case Op::Literal: return e.m_literals[size_t(step.arg)];
        case Op::Column: return fromCell(codec::decode(row.data(), step.arg));
        case Op::LookupColumn: return lookupColumn(step.arg);
        case Op::LookupCompute: return lookupCompute(e.m_computes[size_t(step.arg)]);
        default: return {};
        }
    }

    ExprValue run(const Expression& e) const
    {
        // An operator needs operands before it, so a program of one step can only be an operand.
        if (e.m_steps.size() == 1) return operand(e, e.m_steps.front()); // a lone operand needs no stack
        QVarLengthArray<ExprValue, 16> stack;
        for (const Expression::Step& step : e.m_steps) {
            switch (step.op) {
            case Op::Literal:
            case Op::Column:
            case Op::LookupColumn:
            case Op::LookupCompute: stack.append(operand(e, step)); break;
            case Op::Not: {
                ExprValue& v = stack.back();
                // Null stays null, and a non-null value that is not true becomes true: not 0 is
                // true.
                if (!v.isNull()) v = boolean(!v.isTrue());
                break;
            }
            case Op::Neg: {
                ExprValue& v = stack.back();
                // Negating a text or a boolean gives null, even when the text holds a number.
                v = v.kind == ExprValue::Kind::Number ? number(-v.number) : ExprValue{};
                break;
            }
            case Op::Pos: {
                // The arguments lie on the stack in the order written, with the searched text
                // lowest. The result is worked out before the resize, because position() reads
                // them in place.
                const qsizetype first = stack.size() - step.arg;
                ExprValue v = position(stack[first], stack[first + 1], step.arg > 2 ? &stack[first + 2] : nullptr);
                stack.resize(first);
                stack.append(std::move(v));
                break;
            }
            default: {
                // The right operand was pushed last: for 7 - 2 the stack holds 7, then 2. The
                // result goes to a local first, since both operands are still read from the stack.
                ExprValue v = binary(step.op, stack[stack.size() - 2], stack.back());
                stack.removeLast();
                stack.back() = std::move(v);
                break;
            }
            }
        }
        return stack.isEmpty() ? ExprValue{} : std::move(stack.back());
    }
};

ExprValue Expression::evaluate(const DataStore& store, const Row& row) const
{
    return ExpressionRun{store, row, nullptr, 0}.run(*this);
}

namespace {
const Row& primaryRow(const DataStore& store, long row)
{
    static const Row empty; // no row: every column reads null
    const RowBuffer& rows = store.buffer(BufferKind::Primary);
    return row < 1 || row > long(rows.size()) ? empty : rows[size_t(row - 1)];
}
} // namespace

ExprValue Expression::evaluate(const DataStore& store, long row) const
{
    return ExpressionRun{store, primaryRow(store, row), nullptr, 0}.run(*this);
}

ExprValue Expression::evaluate(const DataStore& store, long row, const ColumnDisplays& displays) const
{
    return ExpressionRun{store, primaryRow(store, row), &displays, 0}.run(*this);
}

// A column asked for more than once is listed more than once. The parser adds a compute only after
// reading it successfully, so `parsed` can be followed without a check.
std::vector<int> Expression::displayedColumns() const
{
    std::vector<int> columns;
    for (const Step& step : m_steps)
        if (step.op == Op::LookupColumn) columns.push_back(step.arg);
    for (const ComputeRef& compute : m_computes)
        for (int column : compute.parsed->displayedColumns()) columns.push_back(column);
    return columns;
}

// ---- Parsing ----------------------------------------------------------------

// Recursive descent that writes the steps of each operand before its operator.
// Operator chains loop; only nesting recurses, and every nesting goes through
// nest(), which counts it.
struct ExpressionParser {
    // A view of the caller's text, which must stay alive until parsing ends.
    QStringView src;
    const Layout& layout;
    Expression& out;
    int depth;        // nesting so far, that of the enclosing expressions included
    int computeDepth;
    qsizetype at = 0;
    QString error;

    // Returns false so that callers can return it directly. The first message is kept, as it comes
    // from the place where parsing stopped.
    bool fail(const QString& why)
    {
        if (error.isEmpty()) error = why;
        return false;
    }
    // Callers lower the depth again only on success; a failure abandons the whole parse, so the
    // count no longer matters then.
    bool nest()
    {
        return ++depth <= kMaxDepth || fail(QStringLiteral("expression nested too deeply"));
    }
    void skip()
    {
        while (at < src.size() && src[at].isSpace()) ++at;
    }
    // Moves past spaces but not past the word; the caller does that. The check on the next
    // character keeps a name such as "order" from being read as "or".
    bool peekWord(QStringView word)
    {
        skip();
        if (src.mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = at + word.size();
        return end >= src.size() || !(src[end].isLetterOrNumber() || src[end] == u'_');
    }
    // Tests only a prefix, so where one symbol begins another, the longer one must be tried first.
    bool take(QStringView symbol)
    {
        skip();
        if (src.mid(at, symbol.size()) != symbol) return false;
        at += symbol.size();
        return true;
    }
    // Returns true so that it can end a chain of && in the parsing methods.
    bool step(Op op, int arg = 0)
    {
        out.m_steps.push_back({op, arg});
        return true;
    }
    bool literal(ExprValue v)
    {
        out.m_literals.push_back(std::move(v));
        return step(Op::Literal, int(out.m_literals.size() - 1));
    }

    // The entry for a whole expression, for parentheses and for each pos() argument, so each of
    // these uses one level of nesting. Each method calls the next tighter one, which sets
    // precedence: a or b and c is written as a, b, c, And, Or.
    bool orExpr()
    {
        if (!nest() || !andExpr()) return false;
        while (peekWord(u"or")) {
            at += 2;
            if (!andExpr()) return false;
            step(Op::Or);
        }
        --depth;
        return true;
    }
    bool andExpr()
    {
        if (!notExpr()) return false;
        while (peekWord(u"and")) {
            at += 3;
            if (!notExpr()) return false;
            step(Op::And);
        }
        return true;
    }
    // Takes in a whole comparison, so not a = b means not (a = b).
    bool notExpr()
    {
        if (!peekWord(u"not")) return comparison();
        at += 3;
        if (!nest() || !notExpr()) return false;
        --depth;
        return step(Op::Not);
    }
    // Allows one comparison and no chain: in a < b < c the second "<" is left over, and the parse
    // fails on it.
    bool comparison()
    {
        if (!additive()) return false;
        // Two-character symbols come first; otherwise "<=" would be taken as "<" and the "=" left
        // behind.
        static const std::pair<const char16_t*, Op> ops[] = {{u"<>", Op::Ne}, {u"!=", Op::Ne}, {u"<=", Op::Le},
                                                             {u">=", Op::Ge}, {u"=", Op::Eq},  {u"<", Op::Lt},
                                                             {u">", Op::Gt}};
        for (const auto& [symbol, op] : ops)
            if (take(QStringView(symbol))) return additive() && step(op);
        return true;
    }
    // Writing each operator right after its second operand groups from the left: 7 - 2 - 1 becomes
    // 7, 2, Sub, 1, Sub and gives 4.
    bool additive()
    {
        if (!unary()) return false;
        for (;;) {
            Op op;
            if (take(u"+")) op = Op::Add;
            else if (take(u"-")) op = Op::Sub;
            else return true;
            if (!unary()) return false;
            step(op);
        }
    }
    // A minus binds tighter than + and -, and may follow one of them, as in a - -b. A negative
    // number is a literal followed by Neg.
    bool unary()
    {
        if (!take(u"-")) return primary();
        if (!nest() || !unary()) return false;
        --depth;
        return step(Op::Neg);
    }
    bool primary()
    {
        skip();
        if (at >= src.size()) return fail(QStringLiteral("expression ends too early"));
        const QChar c = src[at];
        if (c == u'(') {
            ++at;
            if (!orExpr()) return false;
            return take(u")") || fail(QStringLiteral("')' expected"));
        }
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            // A tilde is skipped together with the character after it, so that 'it~'s' does not
            // end at the inner quote. The escapes are resolved once the end is known.
            const qsizetype start = ++at;
            while (at < src.size() && src[at] != quote) at += (src[at] == u'~' && at + 1 < src.size()) ? 2 : 1;
            if (at >= src.size()) return fail(QStringLiteral("text without its closing quote"));
            const QString body = unescapeTilde(src.mid(start, at - start));
            ++at;
            return literal(text(body));
        }
        // Takes the whole run of digits and points and leaves the check to the conversion, which
        // refuses "1.2.3". Exponents are not read.
        if (c.isDigit() || c == u'.') {
            const qsizetype start = at;
            while (at < src.size() && (src[at].isDigit() || src[at] == u'.')) ++at;
            bool ok = false;
            const double v = src.mid(start, at - start).toDouble(&ok);
            if (!ok) return fail(QStringLiteral("bad number"));
            return literal(number(v));
        }
        if (c == u'#') {
            const qsizetype start = ++at;
            while (at < src.size() && src[at].isDigit()) ++at;
            bool ok = false;
            const int n = src.mid(start, at - start).toInt(&ok);
            // Columns count from 1 in the text and from 0 in the step, so #3 is stored as 2. A
            // bare # fails the conversion and ends here too.
            if (!ok || n < 1 || n > layout.table.columns.size()) return fail(QStringLiteral("no column #%1").arg(n));
            return step(Op::Column, n - 1);
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = at;
            while (at < src.size() && (src[at].isLetterOrNumber() || src[at] == u'_')) ++at;
            const QStringView name = src.mid(start, at - start);
            skip();
            if (at < src.size() && src[at] == u'(') {
                ++at;
                return call(name);
            }
            // Checked before the columns, so a column named true or false can be reached only as
            // #n.
            if (name.compare(u"true", Qt::CaseInsensitive) == 0) return literal(boolean(true));
            if (name.compare(u"false", Qt::CaseInsensitive) == 0) return literal(boolean(false));
            const int column = layout.columnIndex(name);
            if (column < 0) return fail(QStringLiteral("unknown column \"%1\"").arg(name));
            return step(Op::Column, column);
        }
        return fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }
    // Starts just past the opening parenthesis and reads up to and including the closing one.
    bool call(QStringView name)
    {
        if (name.compare(u"pos", Qt::CaseInsensitive) == 0) {
            int arguments = 0;
            do {
                // Each argument writes its own steps, so their values are on the stack in order
                // when Pos runs. The count goes into the step, as the runner needs it to find the
                // first one.
                if (!orExpr()) return false;
                ++arguments;
            } while (take(u","));
            if (!take(u")")) return fail(QStringLiteral("')' expected after pos("));
            if (arguments < 2 || arguments > 3) return fail(QStringLiteral("pos takes 2 or 3 arguments"));
            return step(Op::Pos, arguments);
        }
        if (name.compare(u"lookupdisplay", Qt::CaseInsensitive) == 0) {
            skip();
            // The argument is a bare name and not an expression, because the display belongs to
            // the column or compute and not to a value.
            const qsizetype start = at;
            while (at < src.size() && (src[at].isLetterOrNumber() || src[at] == u'_')) ++at;
            const QStringView target = src.mid(start, at - start);
            if (!take(u")")) return fail(QStringLiteral("lookupdisplay takes one column name"));
            const int column = layout.columnIndex(target);
            // A column wins over a compute of the same name.
            if (column >= 0) return step(Op::LookupColumn, column);
            const LayoutObject* object = layout.findObject(target);
            if (object && object->kind == ObjectKind::Compute && computeDepth < kMaxComputeDepth) {
                QString why;
                // Passing the current depth on makes nested computes share one nesting limit, so a
                // chain of them cannot multiply it.
                std::shared_ptr<Expression> parsed =
                    Expression::parseNested(object->expression, layout, &why, computeDepth + 1, depth);
                if (!parsed) return fail(QStringLiteral("compute \"%1\": %2").arg(object->name, why));
                out.m_computes.push_back({object->name, object->expression, std::move(parsed)});
                return step(Op::LookupCompute, int(out.m_computes.size() - 1));
            }
            // Also reached for a compute when the limit on computes is used up.
            return fail(QStringLiteral("lookupdisplay: no column \"%1\"").arg(target));
        }
        return fail(QStringLiteral("unknown function \"%1\"").arg(name));
    }
};

std::unique_ptr<Expression> Expression::parse(const QString& text, const Layout& layout, QString* error,
                                              int computeDepth)
{
    return parseNested(text, layout, error, computeDepth, 0);
}

// The length limit applies to each text by itself, while depth and computeDepth carry on from the
// caller. `error` may be null, and is written only on failure.
std::unique_ptr<Expression> Expression::parseNested(const QString& text, const Layout& layout, QString* error,
                                                    int computeDepth, int depth)
{
    if (text.size() > kMaxLength) {
        if (error) *error = QStringLiteral("expression too long");
        return nullptr;
    }
    std::unique_ptr<Expression> e(new Expression());
    ExpressionParser p{text, layout, *e, depth, computeDepth};
    bool ok = p.orExpr();
    p.skip();
    // orExpr() stops at the first thing it cannot use, so text left over is an error: "a = 1 2"
    // fails at "2". Without this check the rest would be silently ignored.
    if (ok && p.at < p.src.size()) ok = p.fail(QStringLiteral("unexpected \"%1\"").arg(p.src.mid(p.at, 20)));
    if (!ok) {
        if (error) *error = p.error.isEmpty() ? QStringLiteral("bad expression") : p.error;
        return nullptr;
    }
    e->m_steps.shrink_to_fit();
    return e;
}

} // namespace pf::report
