#include "support/glabels_document.h"

#include "platform/core/units.h"
#include "platform/report/data/display_format.h"
#include "platform/report/layout/layout_file.h"
#include "platform/report/render/fonts.h"
#include "support/bench_shop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace bench {

namespace {

using pf::report::Layout;
using pf::report::LayoutObject;
using pf::report::ObjectKind;

constexpr double kA4HeightMm = 297;

QString mmX(double units) { return QString::number(pf::units::toInchesX(1) * units * 25.4, 'f', 3) + "mm"; }
QString mmY(double units) { return QString::number(pf::units::toInchesY(1) * units * 25.4, 'f', 3) + "mm"; }
double toMmY(double units) { return pf::units::toInchesY(1) * units * 25.4; }

// A layout colour (0x00BBGGRR) as glabels writes one (0xRRGGBBAA).
QString rgba(qint64 colour, int alpha = 0xff)
{
    const quint32 r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff;
    return QStringLiteral("0x%1").arg((r << 24) | (g << 16) | (b << 8) | quint32(alpha), 8, 16, QLatin1Char('0'));
}

class DocumentWriter {
public:
    DocumentWriter(QXmlStreamWriter& xml, const QString& layoutDir) : m_xml(xml), m_layoutDir(layoutDir) {}

    void object(const LayoutObject& o)
    {
        switch (o.kind) {
        case ObjectKind::Rectangle: box(o); break;
        case ObjectKind::Line: line(o); break;
        case ObjectKind::Picture: picture(o); break;
        case ObjectKind::Text: text(o, [&] { m_xml.writeCharacters(o.text); }); break;
        case ObjectKind::Column:
            if (pf::report::isBarcodeFace(o.font.face)) barcode(o);
            else text(o, [&] { m_xml.writeEmptyElement("Field"); m_xml.writeAttribute("name", o.column); });
            break;
        case ObjectKind::Compute: break; // the label layouts compute nothing
        }
    }

private:
    // Without a transformation of its own an object of glabels is drawn as
    // nothing: each gets the identity.
    void untransformed()
    {
        const char* identity[] = {"1", "0", "0", "1", "0", "0"};
        for (int i = 0; i < 6; ++i) m_xml.writeAttribute(QStringLiteral("a%1").arg(i), identity[i]);
    }
    void place(const LayoutObject& o)
    {
        m_xml.writeAttribute("x", mmX(o.x));
        m_xml.writeAttribute("y", mmY(o.y));
        m_xml.writeAttribute("w", mmX(o.width));
        m_xml.writeAttribute("h", mmY(o.height));
        untransformed();
    }
    void pen(const LayoutObject& o)
    {
        m_xml.writeAttribute("line_width", o.penStyle == 5 ? QStringLiteral("0mm") : mmX(o.penWidth));
        m_xml.writeAttribute("line_color", rgba(o.penColor));
    }
    void box(const LayoutObject& o)
    {
        m_xml.writeEmptyElement("Object-box");
        place(o);
        pen(o);
        m_xml.writeAttribute("fill_color", o.brushHatch == 6 ? rgba(o.brushColor) : rgba(0, 0));
    }
    void line(const LayoutObject& o)
    {
        m_xml.writeEmptyElement("Object-line");
        m_xml.writeAttribute("x", mmX(o.x1));
        m_xml.writeAttribute("y", mmY(o.y1));
        m_xml.writeAttribute("dx", mmX(o.x2 - o.x1));
        m_xml.writeAttribute("dy", mmY(o.y2 - o.y1));
        untransformed();
        pen(o);
    }
    void picture(const LayoutObject& o)
    {
        m_xml.writeEmptyElement("Object-image");
        place(o);
        m_xml.writeAttribute("src", QDir(m_layoutDir).absoluteFilePath(o.filename));
    }
    void barcode(const LayoutObject& o)
    {
        m_xml.writeEmptyElement("Object-barcode");
        place(o);
        m_xml.writeAttribute("backend", "gnu-barcode");
        m_xml.writeAttribute("style", "EAN-13");
        m_xml.writeAttribute("text", "True");
        m_xml.writeAttribute("checksum", "True");
        m_xml.writeAttribute("color", rgba(o.color));
        m_xml.writeAttribute("field", o.column);
    }
    template <class Content>
    void text(const LayoutObject& o, Content content)
    {
        m_xml.writeStartElement("Object-text");
        place(o);
        m_xml.writeAttribute("justify", o.alignment == 1 ? "Right" : o.alignment == 2 ? "Center" : "Left");
        m_xml.writeAttribute("valign", "Center");
        m_xml.writeAttribute("auto_shrink", o.shrinkToFit ? "True" : "False");
        m_xml.writeStartElement("Span");
        // The family our painter draws the face's Latin text with; glabels
        // takes one family and finds the Chinese characters in another itself.
        m_xml.writeAttribute("font_family", pf::report::substituteFamily(o.font.face));
        const double points = o.font.height < 0 ? -o.font.height : pf::units::toInchesY(o.font.height) * 72;
        m_xml.writeAttribute("font_size", QString::number(points));
        m_xml.writeAttribute("font_weight", o.font.weight >= 700 ? "Bold" : "Regular");
        m_xml.writeAttribute("font_italic", o.font.italic ? "True" : "False");
        m_xml.writeAttribute("color", rgba(o.color));
        m_xml.writeAttribute("line_spacing", "1");
        content();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    QXmlStreamWriter& m_xml;
    QString m_layoutDir;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// The products' values of the columns the label shows, as it shows them
// (its display formats), under the columns' names on the first line.
QByteArray mergeText(const Layout& layout, int products)
{
    std::vector<const LayoutObject*> shown;
    std::set<QString> seen;
    for (const LayoutObject& o : layout.objects)
        if (o.kind == ObjectKind::Column && o.band == pf::report::Band::Detail && seen.insert(o.column).second)
            shown.push_back(&o);
    QStringList lines;
    QStringList keys;
    for (const LayoutObject* o : shown) keys << o->column;
    lines << keys.join(u'\t');
    for (int id = 1; id <= products; ++id) {
        const QVariantList values = catalogueProduct(id);
        QStringList fields;
        for (const LayoutObject* o : shown) {
            const QVariant value = values.value(catalogueColumns().indexOf(o->column));
            fields << pf::report::formatCell(pf::report::Cell::fromVariant(value), o->format);
        }
        lines << fields.join(u'\t');
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

GlabelsJob writeGlabelsJob(const QString& layoutFile, int products, const QString& folder, QString* error)
{
    GlabelsJob job;
    const std::optional<Layout> layout = pf::report::loadLayoutFile(layoutFile, error);
    if (!layout) return job;

    // One label: the detail band, as wide as its objects reach with the
    // same room on the right as on the left.
    int left = INT_MAX, right = 0;
    for (const LayoutObject& o : layout->objects) {
        if (o.band != pf::report::Band::Detail) continue;
        left = std::min<int>(left, o.isLine() ? std::min(o.x1, o.x2) : o.x);
        right = std::max<int>(right, o.isLine() ? std::max(o.x1, o.x2) : o.x + o.width);
    }
    const int width = right + std::max(0, left), height = layout->height(pf::report::Band::Detail);
    // As many labels down an A4 page as fit between its margins, as our print stacks them.
    const double usable = kA4HeightMm - toMmY(layout->print.marginTop) - toMmY(layout->print.marginBottom);
    const int perPage = int(std::floor(usable / toMmY(height)));
    if (width <= 0 || perPage < 1) {
        *error = QStringLiteral("the layout's label does not fit an A4 page");
        return job;
    }

    job.document = QDir(folder).filePath("labels.glabels");
    job.mergeText = QDir(folder).filePath("products.tsv");
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("Glabels-document");
    xml.writeDefaultNamespace("http://glabels.org/xmlns/3.0/");
    xml.writeStartElement("Template");
    xml.writeAttribute("brand", "Tivoma");
    xml.writeAttribute("part", QFileInfo(layoutFile).baseName());
    xml.writeAttribute("size", "A4");
    xml.writeAttribute("description", layout->print.documentName);
    xml.writeEmptyElement("Meta");
    xml.writeAttribute("category", "label");
    xml.writeStartElement("Label-rectangle");
    xml.writeAttribute("id", "0");
    xml.writeAttribute("width", mmX(width));
    xml.writeAttribute("height", mmY(height));
    xml.writeAttribute("round", "0mm");
    xml.writeEmptyElement("Layout");
    xml.writeAttribute("nx", "1");
    xml.writeAttribute("ny", QString::number(perPage));
    xml.writeAttribute("x0", mmX(layout->print.marginLeft));
    xml.writeAttribute("y0", mmY(layout->print.marginTop));
    xml.writeAttribute("dx", mmX(width));
    xml.writeAttribute("dy", mmY(height));
    xml.writeEndElement(); // Label-rectangle
    xml.writeEndElement(); // Template
    xml.writeStartElement("Objects");
    xml.writeAttribute("id", "0");
    xml.writeAttribute("rotate", "False");
    DocumentWriter objects(xml, QFileInfo(layoutFile).absolutePath());
    for (const LayoutObject& o : layout->objects)
        if (o.band == pf::report::Band::Detail && o.visible) objects.object(o);
    xml.writeEndElement(); // Objects
    xml.writeEmptyElement("Merge");
    xml.writeAttribute("type", "Text/Tab/Line1Keys");
    xml.writeAttribute("src", QFileInfo(job.mergeText).absoluteFilePath());
    xml.writeEndElement(); // Glabels-document
    xml.writeEndDocument();

    if (!writeFile(job.mergeText, mergeText(*layout, products)) || !writeFile(job.document, document)) {
        *error = QStringLiteral("cannot write the glabels document into %1").arg(folder);
        return job;
    }
    job.labelsPerPage = perPage;
    return job;
}

} // namespace bench
