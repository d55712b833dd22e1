/*
 * Picks the objects of a report view that an export writes and builds its lines from their display
 * values. exportColumns() chooses the objects; DisplayValues prepares one evaluation for each,
 * then appendRow() answers them for a row and appendField() puts each answer on the line.
 */
#include "records/export_columns.h"

#include "platform/report/view/report_view.h"

#include <algorithm>

namespace records {

namespace {
bool isCandidate(const pf::ReportView& view, const QString& name)
{
    const QString type = view.describe(name + QStringLiteral(".type"));
    return (type == u"column" || type == u"compute")
           && view.describe(name + QStringLiteral(".band")) == u"detail"
           && view.describe(name + QStringLiteral(".visible")) == u"1";
}

// "?" (no value) and "!" (no heading object) both mean: no heading.
std::optional<QString> headingOf(const pf::ReportView& view, const QString& name)
{
    const QString heading = view.describe(name + QStringLiteral("_t.text"));
    if (heading == u"?" || heading == u"!")
        return std::nullopt;
    // An empty text is still a heading, so such a column is exported.
    return heading;
}
} // namespace

QList<ExportColumn> exportColumns(const pf::ReportView& view)
{
    QList<ExportColumn> columns;
    const QStringList objects = view.describe(QStringLiteral("datawindow.objects")).split(u'\t');
    for (const QString& name : objects) {
        if (!isCandidate(view, name))
            continue;
        if (const std::optional<QString> heading = headingOf(view, name))
            columns.append({name, *heading, QStringLiteral("LookUpDisplay(%1)").arg(name)});
    }
    return columns;
}

DisplayValues::DisplayValues(const pf::ReportView& view, const QList<ExportColumn>& columns)
{
    m_columns.reserve(size_t(columns.size()));
    for (const ExportColumn& c : columns)
        m_columns.push_back(view.prepareEvaluate(c.displayAsked));
}

// Fields come in the order of the columns given to the constructor, and the last one gets its TAB
// too.
void DisplayValues::appendRow(QString& line, long row) const
{
    for (const pf::report::PreparedEvaluate& column : m_columns)
        appendField(line, column.answer(row));
}

void appendField(QString& line, const QString& field)
{
    // Only the part from here on is changed, so the TABs of earlier fields survive: "a" TAB plus
    // the field "x" TAB "y" gives "a" TAB "x y" TAB.
    const qsizetype start = line.size();
    line += field;
    const auto isBreak = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    if (std::any_of(field.cbegin(), field.cend(), isBreak))
        std::replace_if(line.begin() + start, line.end(), isBreak, QChar(u' '));
    line += u'\t';
}

} // namespace records
