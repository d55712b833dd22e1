#pragma once
// What an export writes of a report view, asked of the view alone through
// describe: the exported objects (visible columns and computed fields of the
// detail band that have a heading object "<name>_t"), their headings and their
// display values. The layout decides everything; no column is named here.
#include "platform/report/data/describe_data.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pf { class ReportView; }

namespace records {

struct ExportColumn {
    QString name;
    QString heading;
    QString displayAsked; // what evaluate() is asked for the display value: LookUpDisplay(<name>)
};

// The exported objects in the view's object-list order.
QList<ExportColumn> exportColumns(const pf::ReportView& view);

// What the view displays for the exported objects in a row (a code table's
// display text, a number in its format), exactly as describe answers
// "evaluate('LookUpDisplay(<name>)', <row>)", each column's way of displaying
// worked out once. It holds while nothing changes the view: make it again
// after events have run.
class DisplayValues {
public:
    DisplayValues(const pf::ReportView& view, const QList<ExportColumn>& columns);
    // Append the row's fields, each with its TAB (see appendField), to a line.
    void appendRow(QString& line, long row) const;

private:
    std::vector<pf::report::PreparedEvaluate> m_columns;
};

// Append one field and its TAB to a line of the file. A TAB, CR or LF inside
// the field becomes one blank, so that a row stays one line and its fields
// stay in their columns.
void appendField(QString& line, const QString& field);

} // namespace records
