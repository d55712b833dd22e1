#pragma once
// What an export writes of a report view, asked of the view alone through
// describe: the exported objects (visible columns and computed fields of the
// detail band that have a heading object "<name>_t"), their headings and their
// display values. The layout decides everything; no column is named here.
#include <QString>
#include <QStringList>

namespace pf { class ReportView; }

namespace records {

struct ExportColumn {
    QString name;
    QString heading;
    QString displayAsked; // the start of the describe text that asks for a display value
};

// The exported objects in the view's object-list order.
QList<ExportColumn> exportColumns(const pf::ReportView& view);

// What the view displays for an object in a row (a code table's display text,
// a number in its format), as describe answers it.
QString displayValue(const pf::ReportView& view, const ExportColumn& column, long row);

// Append one field and its TAB to a line of the file. A TAB, CR or LF inside
// the field becomes one blank, so that a row stays one line and its fields
// stay in their columns.
void appendField(QString& line, const QString& field);

} // namespace records
