#pragma once
// A window with one report view to export from, and the layouts the export
// tests read through it.
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

#include <QByteArray>
#include <QString>

namespace test {

class ExportProbe : public pf::Window {
    Q_OBJECT
public:
    ExportProbe();
    void create() override;
    pf::ReportView* dw_1 = nullptr;
};

// Open a probe on a layout file and retrieve it with `argument`.
ExportProbe* openExportProbe(const QString& layoutPath, const QVariant& argument);

// A grid layout over ba001 (rows with id <= the argument) whose objects cover
// what the export must tell apart: a code-table column, a column with an empty
// heading, one without heading object, an invisible one, one outside the detail
// band, a text of the detail band, a computed field, and last in the list a
// formatted price.
QByteArray mixedLayout();

// A grid layout over ba001 (rows with id <= the argument) with every way the
// layouts display a value: whole numbers, number masks (grouping, two
// sections, optional decimals, general), code tables on a text and on a
// number column, plain and computed text, and computed numbers.
QByteArray displayKindsLayout();

// GB18030 bytes of lines, each ended with CR LF.
QByteArray gbLines(const QStringList& lines);

} // namespace test
