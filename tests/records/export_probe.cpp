/*
 * Gives the export tests a window holding one report view, the JSON layouts that view can open,
 * and the bytes a finished file is compared with. A test writes the bytes of mixedLayout or
 * displayKindsLayout to a file; openExportProbe then opens the window, binds that file and the
 * connection sqlca to the view, and retrieves with the given argument. Both layouts hand their
 * objects to productGrid, which wraps them in the same table definition, so they differ in columns
 * and objects but share table, key and argument. gbLines stands apart: it turns expected lines
 * into file bytes.
 */
#include "export_probe.h"

#include "app/globals.h"
#include "platform/files/text_file.h"
#include "platform/runtime/control_table.h"
#include "platform/runtime/events.h"

namespace test {

ExportProbe::ExportProbe() : pf::Window(QStringLiteral("export_probe"))
{
    setTitle(QStringLiteral("export probe"));
    setSize(3000, 1600);
}

// dw_1 is null until the controls are built here, and openExportProbe dereferences it as soon as
// openWindow has been dispatched.
void ExportProbe::create()
{
    pf::buildControls(*this, {pf::view("dw_1", {20, 20, 2800, 1400}, 10)});
    keep(dw_1, "dw_1");
}

// The probe is still open on return; the tests end its life with pf::close.
ExportProbe* openExportProbe(const QString& layoutPath, const QVariant& argument)
{
    auto* probe = new ExportProbe();
    pf::dispatch([probe] { pf::openWindow(probe, nullptr); });
    // The layout comes first because it holds the SELECT and its argument, then the connection to
    // run it on, and retrieve last because it needs both.
    probe->dw_1->setDataObject(layoutPath);
    probe->dw_1->setTransObject(sqlca);
    probe->dw_1->retrieve(argument);
    return probe;
}

namespace {
// The export pairs a heading with its object by the name plus "_t", so heading("s13", ..., 300)
// makes the text object "s13_t" at x 300. The result ends in a comma, so another object must
// follow it. The text goes into the JSON unescaped and must hold no quote, backslash or % marker.
QString heading(const char* name, const QString& text, int x)
{
    return QString::fromUtf8(R"json({"type": "text", "name": "%1_t", "band": "header", "x": %3, "y": 0,
        "width": 300, "height": 80, "text": "%2"},)json").arg(QLatin1StringView(name), text).arg(x);
}

// A grid layout over ba001 with the table columns `columns` (name and type)
// after the key "id", rows with id <= the argument, and `objects`.
QByteArray productGrid(const QList<std::pair<const char*, const char*>>& columns, const QString& objects)
{
    QStringList entries{QStringLiteral(R"json({"name": "id", "type": "long", "dbname": "ba001.id", "key": true,
                                       "updatable": true})json")};
    // Names and entries grow in step, which keeps the SELECT list in the same order as the column
    // definitions.
    QStringList names{QStringLiteral("id")};
    for (const auto& [name, type] : columns) {
        // Both %1 take the name: s6 gives the column "s6" with dbname "ba001.s6".
        entries << QStringLiteral(R"json({"name": "%1", "type": "%2", "dbname": "ba001.%1"})json")
                       .arg(QLatin1StringView(name), QLatin1StringView(type));
        names << QLatin1StringView(name);
    }
    // One arg call with three strings fills the markers in a single pass, so a percent sign inside
    // the objects is not taken for a marker.
    const QString layout = QString::fromUtf8(R"json({
      "format": "tivoma-layout", "version": 1,
      "datawindow": {"style": "grid", "header.height": 80, "detail.height": 80},
      "table": {
        "columns": [%1],
        "retrieve": "SELECT %2 FROM ba001 WHERE id <= :n ORDER BY id",
        "arguments": [{"name": "n", "type": "number"}]
      },
      "objects": [%3]
    })json").arg(entries.join(u','), names.join(QStringLiteral(", ")), objects);
    return layout.toUtf8();
}
} // namespace

QByteArray mixedLayout()
{
    QString objects;
    objects += heading("id", QStringLiteral("编号"), 0);
    objects += heading("s13", QStringLiteral("分类"), 300);
    // An empty heading is still a heading: s1 keeps its field, with nothing before the TAB.
    objects += heading("s1", QString(), 600);
    objects += heading("s3", QStringLiteral("单位"), 900);
    objects += heading("s4", QStringLiteral("产地"), 1200);
    objects += heading("c_name", QStringLiteral("名称分类"), 1500);
    objects += heading("s6", QStringLiteral("零售价"), 1800);
    // Of these objects the export takes id, s13, s1, c_name and s6. s2 has no "_t" text, s3 is
    // invisible, s4 stands in the header band and t_note is a plain text.
    objects += QString::fromUtf8(R"json(
      {"type": "column", "name": "s4", "band": "header", "x": 2100, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "id", "x": 0, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "s13", "x": 300, "y": 0, "width": 300, "height": 80,
       "edit.style": "ddlb", "edit.codetable": [["饮料类", "饮料"], ["零食类", "零食"]]},
      {"type": "column", "name": "s1", "x": 600, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "s2", "x": 900, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "s3", "x": 1200, "y": 0, "width": 300, "height": 80, "visible": false},
      {"type": "text", "name": "t_note", "x": 1500, "y": 0, "width": 300, "height": 80, "text": "注"},
      {"type": "compute", "name": "c_name", "x": 1500, "y": 0, "width": 300, "height": 80,
       "expression": "s1 + '-' + s13"},
      {"type": "column", "name": "s6", "x": 1800, "y": 0, "width": 300, "height": 80, "format": "0.00"}
    )json");
    // s13 comes last in the table but second among the objects, so an export in table order would
    // fail the comparison.
    return productGrid({{"s1", "char(60)"}, {"s2", "char(30)"}, {"s3", "char(10)"}, {"s4", "char(40)"},
                        {"s6", "decimal(2)"}, {"s13", "char(20)"}},
                       objects);
}

QByteArray displayKindsLayout()
{
    QString objects;
    const char* headings[][2] = {{"id", "编号"},   {"s1", "品名"},  {"s2", "规格"},  {"s6", "零售价"},
                                 {"s7", "会员价"}, {"s9", "原价"},  {"s10", "降价"}, {"s12", "货号"},
                                 {"c_margin", "差价"}, {"c_label", "标签"}};
    int x = 0;
    for (const auto& [name, text] : headings)
        objects += heading(name, QString::fromUtf8(text), x += 300);
    // s10 has both a code table and a mask, so 0.5 shows its code text while 7 falls through to
    // the mask as 7.0. c_label looks up the display of s2, unlike c_name in the mixed layout,
    // which joins the stored code.
    objects += QString::fromUtf8(R"json(
      {"type": "column", "name": "id", "x": 0, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "s1", "x": 300, "y": 0, "width": 300, "height": 80},
      {"type": "column", "name": "s2", "x": 600, "y": 0, "width": 300, "height": 80,
       "edit.style": "ddlb", "edit.codetable": [["大瓶", "550ml"], ["小瓶", "350ml"]]},
      {"type": "column", "name": "s6", "x": 900, "y": 0, "width": 300, "height": 80, "format": "#,##0.00"},
      {"type": "column", "name": "s7", "x": 1200, "y": 0, "width": 300, "height": 80, "format": "0.00;(0.00)"},
      {"type": "column", "name": "s9", "x": 1500, "y": 0, "width": 300, "height": 80, "format": "[general]"},
      {"type": "column", "name": "s10", "x": 1800, "y": 0, "width": 300, "height": 80, "format": "0.0",
       "edit.style": "ddlb", "edit.codetable": [["半价", "0.5"], ["免费", "0"]]},
      {"type": "column", "name": "s12", "x": 2100, "y": 0, "width": 300, "height": 80},
      {"type": "compute", "name": "c_margin", "x": 2400, "y": 0, "width": 300, "height": 80,
       "expression": "s6 - s7", "format": "0.0#"},
      {"type": "compute", "name": "c_label", "x": 2700, "y": 0, "width": 300, "height": 80,
       "expression": "s1 + '/' + lookupdisplay(s2)"}
    )json");
    return productGrid({{"s1", "char(60)"}, {"s2", "char(30)"}, {"s6", "decimal(2)"}, {"s7", "decimal(2)"},
                        {"s9", "decimal(2)"}, {"s10", "decimal(2)"}, {"s12", "char(20)"}},
                       objects);
}

// The last line is ended too, so an empty list gives no bytes and one empty string gives a bare CR
// LF.
QByteArray gbLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += pf::files::encodeGb18030(line) + "\r\n";
    return bytes;
}

} // namespace test
