/*
 * Answers textual questions about a report. A request of the form evaluate('expression', row) is
 * unpacked and computed on the store's data, and other requests go to the layout's own describe
 * function. PreparedEvaluate splits the work so that parsing and display lookups happen once and
 * answer() can then be called for many rows. Failures come back as the text "!".
 */
#include "platform/report/data/describe_data.h"
#include "platform/report/data/data_store.h"
#include "platform/report/data/display_format.h"
#include "platform/report/layout/layout.h"
#include "platform/report/layout/modify.h"

namespace pf::report {

namespace {

// evaluate('<expression>', <row>): the quoted expression (~ escapes) and the row.
bool parseEvaluate(const QString& text, QString* expression, long* row)
{
    QStringView s = QStringView(text).trimmed();
    if (!s.startsWith(u"evaluate", Qt::CaseInsensitive)) return false;
    s = s.mid(8).trimmed();
    if (!s.startsWith(u'(') || !s.endsWith(u')')) return false;
    s = s.mid(1, s.size() - 2).trimmed();
    if (s.isEmpty() || (s.front() != u'\'' && s.front() != u'"')) return false;
    const QChar quote = s.front();
    // A tilde carries the character after it along, so in 'it~'s' the scan passes the inner quote
    // and stops at the last one.
    qsizetype i = 1;
    while (i < s.size() && s[i] != quote) i += (s[i] == u'~' && i + 1 < s.size()) ? 2 : 1;
    // No closing quote was found.
    if (i >= s.size()) return false;
    *expression = unescapeTilde(s.mid(1, i - 1));
    QStringView rest = s.mid(i + 1).trimmed();
    if (!rest.startsWith(u',')) return false;
    bool ok = false;
    *row = rest.mid(1).trimmed().toLong(&ok);
    return ok;
}

} // namespace

// A store counts only if it uses this very layout object, compared by address; otherwise answer()
// gives "!". Display lookups are built just for the columns the expression shows.
PreparedEvaluate::PreparedEvaluate(const Layout& layout, const DataStore* store, const QString& expression)
    : m_store(store && store->layout() == &layout ? store : nullptr)
{
    if (!m_store) return;
    m_expression = m_store->parsedExpression(expression);
    if (!m_expression) return;
    m_displays.resize(size_t(layout.table.columns.size()));
    for (int column : m_expression->displayedColumns())
        if (size_t(column) < m_displays.size() && !m_displays[size_t(column)])
            m_displays[size_t(column)].emplace(&layout, column);
}

QString PreparedEvaluate::answer(long row) const
{
    // m_expression is set only when m_store is, so testing it first also guards the use of
    // m_store.
    if (!m_expression || row < 1 || row > m_store->rowCount()) return QStringLiteral("!");
    return m_expression->evaluate(*m_store, row, m_displays).toText();
}

QString describeReport(const Layout& layout, const DataStore* store, const QString& expression)
{
    QString inner;
    long row = 0;
    if (parseEvaluate(expression, &inner, &row)) return PreparedEvaluate(layout, store, inner).answer(row);
    // A malformed evaluate request ends here instead of being taken for a layout property.
    if (QStringView(expression).trimmed().startsWith(u"evaluate", Qt::CaseInsensitive)) return QStringLiteral("!");
    return describeLayout(layout, expression);
}

} // namespace pf::report
