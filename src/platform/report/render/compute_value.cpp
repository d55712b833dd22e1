/*
 * Turns a compute object's expression into the text to show for one row and page. The expression
 * is cut into terms at its top-level plus signs, and each term is resolved as a built-in word, a
 * quoted literal or a parsed expression. A running sum and a joined text are built side by side,
 * and the kinds of the terms decide at the end which one is returned. Parsed terms stay in a
 * ComputeCache that the caller owns and passes in.
 */
#include "platform/report/render/compute_value.h"

#include "platform/core/values.h"
#include "platform/report/data/data_store.h"
#include "platform/report/data/display_format.h"
#include "platform/report/data/expression.h"
#include "platform/report/layout/layout.h"

#include <QDate>
#include <QStringList>

namespace pf::report {

namespace {

// Split on '+' outside quotes and parentheses.
QStringList splitTerms(const QString& text)
{
    // For 'a+b' + f(x+1) + c this gives three terms, since the first two inner plus signs are
    // quoted or nested.
    QStringList terms;
    QString current;
    QChar quote;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            current += c;
            // An escaped character is copied together with its tilde, so an escaped quote does not
            // close the literal. The escapes are resolved later, in computeText().
            if (c == QLatin1Char('~') && i + 1 < text.size()) current += text.at(++i);
            else if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (c == QLatin1Char('+') && depth == 0) {
            terms << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last term is added even when empty, so an empty expression gives one empty term.
    terms << current.trimmed();
    return terms;
}

// Used only for matching built-in words, so "Page ( )" equals "page()". Literals and parsed terms
// keep their original spelling.
QString compact(const QString& term)
{
    QString out;
    for (QChar c : term)
        if (!c.isSpace()) out += c.toLower();
    return out;
}

} // namespace

ComputeCache::ComputeCache() = default;
ComputeCache::~ComputeCache() = default;
void ComputeCache::clear() { m_terms.clear(); }

// The key is the term text alone, so a cache must not be shared between layouts without clear().
// The returned pointer belongs to the cache and can dangle after clear().
const Expression* ComputeCache::term(const QString& text, const Layout& layout)
{
    auto it = m_terms.constFind(text);
    if (it != m_terms.constEnd()) return it->get();
    QString error;
    std::shared_ptr<Expression> parsed(Expression::parse(text, layout, &error).release());
    // A null parse result is stored too, so a term that does not parse is not tried again for each
    // row.
    m_terms.insert(text, parsed);
    return parsed.get();
}

QString computeText(const LayoutObject& object, const Layout& layout, const DataStore* store,
                    long row, const PageInfo& page, ComputeCache& cache)
{
    const QStringList terms = splitTerms(object.expression);
    QString text;
    double sum = 0;
    bool allNumbers = true;
    for (const QString& term : terms) {
        ExprValue value;
        const QString key = compact(term);
        if (key == QLatin1String("page()")) { value.kind = ExprValue::Kind::Number; value.number = page.page; }
        else if (key == QLatin1String("pagecount()")) { value.kind = ExprValue::Kind::Number; value.number = page.pageCount; }
        else if (key == QLatin1String("rowcount()")) { value.kind = ExprValue::Kind::Number; value.number = store ? store->rowCount() : 0; }
        else if (key == QLatin1String("getrow()")) { value.kind = ExprValue::Kind::Number; value.number = double(row); }
        else if (key == QLatin1String("today()")) { value.kind = ExprValue::Kind::Text; value.text = QDate::currentDate().toString(Qt::ISODate); }
        else if (term.size() >= 2 && (term.front() == QLatin1Char('\'') || term.front() == QLatin1Char('"'))
                 && term.back() == term.front()) {
            value.kind = ExprValue::Kind::Text;
            value.text = unescapeTilde(QStringView(term).mid(1, term.size() - 2));
        } else if (!term.isEmpty() && store) {
            const Expression* expression = cache.term(term, layout);
            // Bands without a row pass 0 and are evaluated on the first row. The test against
            // rowCount() then keeps an empty store from being indexed.
            const long at = row > 0 ? row : 1;
            if (expression && at <= store->rowCount())
                value = expression->evaluate(*store, store->buffer(BufferKind::Primary)[size_t(at - 1)]);
        }
        // A single term that is not a number turns the whole result into joined text: 1 + 2 + 'x'
        // joins three pieces and drops the sum 3.
        if (value.kind == ExprValue::Kind::Number) sum += value.number;
        else allNumbers = false;
        text += value.toText();
    }
    // The object's format applies only to an all-number result. On page 3, page() + 1 formats the
    // number 4.
    if (allNumbers) return formatCell(Cell::ofNumber(sum), object.format);
    return text;
}

} // namespace pf::report
