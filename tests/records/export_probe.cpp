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

void ExportProbe::create()
{
    pf::buildControls(*this, {pf::view("dw_1", {20, 20, 2800, 1400}, 10)});
    keep(dw_1, "dw_1");
}

ExportProbe* openExportProbe(const QString& layoutPath, const QVariant& argument)
{
    auto* probe = new ExportProbe();
    pf::dispatch([probe] { pf::openWindow(probe, nullptr); });
    probe->dw_1->setDataObject(layoutPath);
    probe->dw_1->setTransObject(sqlca);
    probe->dw_1->retrieve(argument);
    return probe;
}

namespace {
QString heading(const char* name, const QString& text, int x)
{
    return QString::fromUtf8(R"json({"type": "text", "name": "%1_t", "band": "header", "x": %3, "y": 0,
        "width": 300, "height": 80, "text": "%2"},)json").arg(QLatin1StringView(name), text).arg(x);
}
} // namespace

QByteArray mixedLayout()
{
    QString objects;
    objects += heading("id", QStringLiteral("编号"), 0);
    objects += heading("s13", QStringLiteral("分类"), 300);
    objects += heading("s1", QString(), 600);
    objects += heading("s3", QStringLiteral("单位"), 900);
    objects += heading("s4", QStringLiteral("产地"), 1200);
    objects += heading("c_name", QStringLiteral("名称分类"), 1500);
    objects += heading("s6", QStringLiteral("零售价"), 1800);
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
    const QString layout = QString::fromUtf8(R"json({
      "format": "tivoma-layout", "version": 1,
      "datawindow": {"style": "grid", "header.height": 80, "detail.height": 80},
      "table": {
        "columns": [
          {"name": "id", "type": "long", "dbname": "ba001.id", "key": true, "updatable": true},
          {"name": "s1", "type": "char(60)", "dbname": "ba001.s1"},
          {"name": "s2", "type": "char(30)", "dbname": "ba001.s2"},
          {"name": "s3", "type": "char(10)", "dbname": "ba001.s3"},
          {"name": "s4", "type": "char(40)", "dbname": "ba001.s4"},
          {"name": "s6", "type": "decimal(2)", "dbname": "ba001.s6"},
          {"name": "s13", "type": "char(20)", "dbname": "ba001.s13"}
        ],
        "retrieve": "SELECT id, s1, s2, s3, s4, s6, s13 FROM ba001 WHERE id <= :n ORDER BY id",
        "arguments": [{"name": "n", "type": "number"}]
      },
      "objects": [%1]
    })json").arg(objects);
    return layout.toUtf8();
}

QByteArray gbLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += pf::files::encodeGb18030(line) + "\r\n";
    return bytes;
}

} // namespace test
