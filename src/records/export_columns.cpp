#include "records/export_columns.h"

#include "platform/report/view/report_view.h"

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
            columns.append({name, *heading, QStringLiteral("evaluate('LookUpDisplay(%1)',").arg(name)});
    }
    return columns;
}

QString displayValue(const pf::ReportView& view, const ExportColumn& column, long row)
{
    // Asked once per field: put together without parsing a pattern each time.
    return view.describe(column.displayAsked + QString::number(row) + u')');
}

void appendField(QString& line, const QString& field)
{
    const qsizetype start = line.size();
    line += field;
    for (qsizetype i = start; i < line.size(); ++i)
        if (line[i] == u'\t' || line[i] == u'\r' || line[i] == u'\n')
            line[i] = u' ';
    line += u'\t';
}

} // namespace records
