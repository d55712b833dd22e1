#include "platform/report/data/expression.h"
#include "platform/report/data/data_store.h"
#include "platform/report/data/display_format.h"
#include "platform/report/layout/layout.h"
#include "platform/core/values.h"

#include <cmath>
#include <vector>

namespace pf::report {

namespace {
constexpr int kMaxDepth = 200;        // nesting while parsing
constexpr int kMaxLength = 64 * 1024; // characters of one expression
constexpr int kMaxComputeDepth = 8;   // lookupdisplay of computes referring to computes

enum class Op { Literal, Column, LookupColumn, LookupCompute, Not, And, Or, Neg, Add, Sub,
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

QString ExprValue::toText() const
{
    switch (kind) {
    case Kind::Number: return numberToText(number).value_or(QString());
    case Kind::Text: return text;
    case Kind::Boolean: return boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Null: break;
    }
    return {};
}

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

struct Expression::Node {
    Op op = Op::Literal;
    ExprValue value;            // Literal
    int column = -1;            // Column, LookupColumn
    QString computeName;        // LookupCompute: the object, found in the layout in force
    QString computeText;        // LookupCompute: the expression computeExpr was read from
    std::shared_ptr<Expression> computeExpr;
    std::vector<std::unique_ptr<Node>> args;
};

namespace {

struct EvalContext {
    const DataStore& store;
    const Row& row;
    int depth;
};

ExprValue eval(const Expression::Node& n, const EvalContext& cx);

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
            const double x = a.kind == K::Number ? a.number : v, y = b.kind == K::Number ? b.number : v;
            return x < y ? -1 : x > y ? 1 : 0;
        }
    }
    *ok = false;
    return 0;
}

ExprValue lookupDisplay(int column, const EvalContext& cx)
{
    const Cell c = codec::decode(cx.row.data(), column);
    if (c.isNull()) return {};
    return text(displayValue(cx.store.layout(), column, c));
}

ExprValue eval(const Expression::Node& n, const EvalContext& cx)
{
    switch (n.op) {
    case Op::Literal: return n.value;
    case Op::Column: return fromCell(codec::decode(cx.row.data(), n.column));
    case Op::LookupColumn: return lookupDisplay(n.column, cx);
    case Op::LookupCompute: {
        if (!n.computeExpr || cx.depth >= kMaxComputeDepth) return {};
        const Layout* layout = cx.store.layout();
        const LayoutObject* compute = layout ? layout->findObject(n.computeName) : nullptr;
        if (!compute || compute->kind != ObjectKind::Compute) return {};
        const EvalContext inner{cx.store, cx.row, cx.depth + 1};
        ExprValue v;
        if (compute->expression == n.computeText) {
            v = eval(n.computeExpr->root(), inner);
        } else {
            // The compute was changed after this expression was read.
            QString error;
            const auto fresh = Expression::parse(compute->expression, *layout, &error, kMaxComputeDepth - 1);
            if (!fresh) return {};
            v = eval(fresh->root(), inner);
        }
        if (v.kind == ExprValue::Kind::Number) return text(formatCell(Cell::ofNumber(v.number), compute->format));
        return v.isNull() ? v : text(v.toText());
    }
    case Op::Not: {
        const ExprValue v = eval(*n.args[0], cx);
        return v.isNull() ? v : boolean(!v.isTrue());
    }
    case Op::And: {
        const ExprValue a = eval(*n.args[0], cx);
        if (!a.isNull() && !a.isTrue()) return boolean(false);
        const ExprValue b = eval(*n.args[1], cx);
        if (!b.isNull() && !b.isTrue()) return boolean(false);
        if (a.isNull() || b.isNull()) return {};
        return boolean(true);
    }
    case Op::Or: {
        const ExprValue a = eval(*n.args[0], cx);
        if (a.isTrue()) return boolean(true);
        const ExprValue b = eval(*n.args[1], cx);
        if (b.isTrue()) return boolean(true);
        if (a.isNull() || b.isNull()) return {};
        return boolean(false);
    }
    case Op::Neg: {
        const ExprValue v = eval(*n.args[0], cx);
        return v.kind == ExprValue::Kind::Number ? number(-v.number) : ExprValue{};
    }
    case Op::Add:
    case Op::Sub: {
        const ExprValue a = eval(*n.args[0], cx), b = eval(*n.args[1], cx);
        if (a.isNull() || b.isNull()) return {};
        if (a.kind == ExprValue::Kind::Number && b.kind == ExprValue::Kind::Number)
            return number(n.op == Op::Add ? a.number + b.number : a.number - b.number);
        if (n.op == Op::Add) return text(a.toText() + b.toText());
        return {};
    }
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: {
        const ExprValue a = eval(*n.args[0], cx), b = eval(*n.args[1], cx);
        if (a.isNull() || b.isNull()) return {};
        bool ok = false;
        const int c = compareValues(a, b, &ok);
        if (!ok) return n.op == Op::Ne ? boolean(true) : n.op == Op::Eq ? boolean(false) : ExprValue{};
        switch (n.op) {
        case Op::Eq: return boolean(c == 0);
        case Op::Ne: return boolean(c != 0);
        case Op::Lt: return boolean(c < 0);
        case Op::Gt: return boolean(c > 0);
        case Op::Le: return boolean(c <= 0);
        default: return boolean(c >= 0);
        }
    }
    case Op::Pos: {
        const ExprValue s = eval(*n.args[0], cx), f = eval(*n.args[1], cx);
        if (s.isNull() || f.isNull()) return {};
        qsizetype from = 0;
        if (n.args.size() > 2) {
            const ExprValue st = eval(*n.args[2], cx);
            if (st.kind != ExprValue::Kind::Number) return {};
            from = qsizetype(std::max(1.0, st.number)) - 1;
        }
        const QString hay = s.toText(), needle = f.toText();
        if (from > hay.size()) return number(0);
        return number(double(hay.indexOf(needle, from) + 1));
    }
    }
    return {};
}

// Tokens and the recursive-descent parser.
struct Parser {
    QStringView src;
    qsizetype at = 0;
    const Layout& layout;
    int depth = 0;
    int computeDepth = 0;
    QString error;

    bool fail(const QString& why)
    {
        if (error.isEmpty()) error = why;
        return false;
    }
    void skip()
    {
        while (at < src.size() && src[at].isSpace()) ++at;
    }
    bool peekWord(QStringView word)
    {
        skip();
        if (src.mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = at + word.size();
        return end >= src.size() || !(src[end].isLetterOrNumber() || src[end] == u'_');
    }
    bool take(QStringView symbol)
    {
        skip();
        if (src.mid(at, symbol.size()) != symbol) return false;
        at += symbol.size();
        return true;
    }

    using NodeP = std::unique_ptr<Expression::Node>;
    NodeP make(Op op, NodeP a = nullptr, NodeP b = nullptr)
    {
        auto n = std::make_unique<Expression::Node>();
        n->op = op;
        if (a) n->args.push_back(std::move(a));
        if (b) n->args.push_back(std::move(b));
        return n;
    }

    NodeP orExpr()
    {
        if (++depth > kMaxDepth) { fail(QStringLiteral("expression nested too deeply")); return nullptr; }
        NodeP left = andExpr();
        while (left && peekWord(u"or")) {
            at += 2;
            NodeP right = andExpr();
            if (!right) return nullptr;
            left = make(Op::Or, std::move(left), std::move(right));
        }
        --depth;
        return left;
    }
    NodeP andExpr()
    {
        NodeP left = notExpr();
        while (left && peekWord(u"and")) {
            at += 3;
            NodeP right = notExpr();
            if (!right) return nullptr;
            left = make(Op::And, std::move(left), std::move(right));
        }
        return left;
    }
    NodeP notExpr()
    {
        if (peekWord(u"not")) {
            at += 3;
            if (++depth > kMaxDepth) { fail(QStringLiteral("expression nested too deeply")); return nullptr; }
            NodeP inner = notExpr();
            --depth;
            return inner ? make(Op::Not, std::move(inner)) : nullptr;
        }
        return comparison();
    }
    NodeP comparison()
    {
        NodeP left = additive();
        if (!left) return nullptr;
        static const std::pair<const char16_t*, Op> ops[] = {{u"<>", Op::Ne}, {u"!=", Op::Ne}, {u"<=", Op::Le},
                                                             {u">=", Op::Ge}, {u"=", Op::Eq},  {u"<", Op::Lt},
                                                             {u">", Op::Gt}};
        for (const auto& [symbol, op] : ops) {
            if (take(QStringView(symbol))) {
                NodeP right = additive();
                if (!right) return nullptr;
                return make(op, std::move(left), std::move(right));
            }
        }
        return left;
    }
    NodeP additive()
    {
        NodeP left = unary();
        while (left) {
            Op op;
            if (take(u"+")) op = Op::Add;
            else if (take(u"-")) op = Op::Sub;
            else break;
            NodeP right = unary();
            if (!right) return nullptr;
            left = make(op, std::move(left), std::move(right));
        }
        return left;
    }
    NodeP unary()
    {
        if (take(u"-")) {
            if (++depth > kMaxDepth) { fail(QStringLiteral("expression nested too deeply")); return nullptr; }
            NodeP inner = unary();
            --depth;
            return inner ? make(Op::Neg, std::move(inner)) : nullptr;
        }
        return primary();
    }
    NodeP literal(ExprValue v)
    {
        NodeP n = make(Op::Literal);
        n->value = std::move(v);
        return n;
    }
    NodeP primary()
    {
        skip();
        if (at >= src.size()) { fail(QStringLiteral("expression ends too early")); return nullptr; }
        const QChar c = src[at];
        if (c == u'(') {
            ++at;
            NodeP inner = orExpr();
            if (!inner) return nullptr;
            if (!take(u")")) { fail(QStringLiteral("')' expected")); return nullptr; }
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            const qsizetype start = ++at;
            while (at < src.size() && src[at] != quote) at += (src[at] == u'~' && at + 1 < src.size()) ? 2 : 1;
            if (at >= src.size()) { fail(QStringLiteral("text without its closing quote")); return nullptr; }
            const QString body = unescapeTilde(src.mid(start, at - start));
            ++at;
            return literal(text(body));
        }
        if (c.isDigit() || c == u'.') {
            const qsizetype start = at;
            while (at < src.size() && (src[at].isDigit() || src[at] == u'.')) ++at;
            bool ok = false;
            const double v = src.mid(start, at - start).toDouble(&ok);
            if (!ok) { fail(QStringLiteral("bad number")); return nullptr; }
            return literal(number(v));
        }
        if (c == u'#') {
            const qsizetype start = ++at;
            while (at < src.size() && src[at].isDigit()) ++at;
            bool ok = false;
            const int n = src.mid(start, at - start).toInt(&ok);
            if (!ok || n < 1 || n > layout.table.columns.size()) { fail(QStringLiteral("no column #%1").arg(n)); return nullptr; }
            NodeP node = make(Op::Column);
            node->column = n - 1;
            return node;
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
            if (name.compare(u"true", Qt::CaseInsensitive) == 0) return literal(boolean(true));
            if (name.compare(u"false", Qt::CaseInsensitive) == 0) return literal(boolean(false));
            const int column = layout.columnIndex(name);
            if (column < 0) { fail(QStringLiteral("unknown column \"%1\"").arg(name)); return nullptr; }
            NodeP node = make(Op::Column);
            node->column = column;
            return node;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
        return nullptr;
    }
    NodeP call(QStringView name)
    {
        if (name.compare(u"pos", Qt::CaseInsensitive) == 0) {
            NodeP n = make(Op::Pos);
            do {
                NodeP arg = orExpr();
                if (!arg) return nullptr;
                n->args.push_back(std::move(arg));
            } while (take(u","));
            if (!take(u")")) { fail(QStringLiteral("')' expected after pos(")); return nullptr; }
            if (n->args.size() < 2 || n->args.size() > 3) { fail(QStringLiteral("pos takes 2 or 3 arguments")); return nullptr; }
            return n;
        }
        if (name.compare(u"lookupdisplay", Qt::CaseInsensitive) == 0) {
            skip();
            const qsizetype start = at;
            while (at < src.size() && (src[at].isLetterOrNumber() || src[at] == u'_')) ++at;
            const QStringView target = src.mid(start, at - start);
            if (!take(u")")) { fail(QStringLiteral("lookupdisplay takes one column name")); return nullptr; }
            const int column = layout.columnIndex(target);
            if (column >= 0) {
                NodeP n = make(Op::LookupColumn);
                n->column = column;
                return n;
            }
            const LayoutObject* object = layout.findObject(target);
            if (object && object->kind == ObjectKind::Compute && computeDepth < kMaxComputeDepth) {
                NodeP n = make(Op::LookupCompute);
                n->computeName = object->name;
                n->computeText = object->expression;
                QString why;
                n->computeExpr = Expression::parse(object->expression, layout, &why, computeDepth + 1);
                if (!n->computeExpr) { fail(QStringLiteral("compute \"%1\": %2").arg(object->name, why)); return nullptr; }
                return n;
            }
            fail(QStringLiteral("lookupdisplay: no column \"%1\"").arg(target));
            return nullptr;
        }
        fail(QStringLiteral("unknown function \"%1\"").arg(name));
        return nullptr;
    }
};

} // namespace

std::unique_ptr<Expression> Expression::parse(const QString& text, const Layout& layout, QString* error,
                                              int computeDepth)
{
    if (text.size() > kMaxLength) {
        if (error) *error = QStringLiteral("expression too long");
        return nullptr;
    }
    Parser p{text, 0, layout, 0, computeDepth, {}};
    auto root = p.orExpr();
    p.skip();
    if (root && p.at < p.src.size()) {
        p.fail(QStringLiteral("unexpected \"%1\"").arg(p.src.mid(p.at, 20)));
        root.reset();
    }
    if (!root) {
        if (error) *error = p.error.isEmpty() ? QStringLiteral("bad expression") : p.error;
        return nullptr;
    }
    std::unique_ptr<Expression> e(new Expression());
    e->m_root = std::move(root);
    return e;
}

Expression::~Expression() = default;

ExprValue Expression::evaluate(const DataStore& store, const Row& row) const
{
    return eval(*m_root, EvalContext{store, row, 0});
}

ExprValue Expression::evaluate(const DataStore& store, long row) const
{
    const RowBuffer& rows = store.buffer(BufferKind::Primary);
    if (row < 1 || row > long(rows.size())) {
        static const Row empty;
        // No row: every column reads null.
        return eval(*m_root, EvalContext{store, empty, 0});
    }
    return eval(*m_root, EvalContext{store, rows[size_t(row - 1)], 0});
}

} // namespace pf::report
