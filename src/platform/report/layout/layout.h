#pragma once
// The layout model of a report view: the report's own attributes, its bands,
// the table behind it (columns, retrieve query, update settings) and its
// objects in layout order. Geometry is kept in layout units exactly as given.
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace pf::report {

enum class PresentationStyle { Grid, Tabular, Freeform, Label };
enum class Band { Header = 0, Detail = 1, Summary = 2, Footer = 3 };
enum class ObjectKind { Text, Column, Compute, Line, Rectangle, Picture };

QString bandName(Band band);               // "header", "detail", ...
bool bandFromName(QStringView name, Band* band);
QString kindName(ObjectKind kind);         // "text", "column", ... (the `.type` answer)
bool kindFromName(QStringView name, ObjectKind* kind);
QString styleName(PresentationStyle style);
bool styleFromName(QStringView name, PresentationStyle* style);

// Display/data pair of a column's code table (lookupdisplay).
struct CodeEntry {
    QString display;
    QString data;
    bool operator==(const CodeEntry&) const = default;
};

struct Font {
    QString face;
    int height = -9;      // negative: points; positive: layout units
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int charset = 0;
    int escapement = 0;   // tenths of a degree; 1800 = upside down
    bool operator==(const Font&) const = default;
};

struct LayoutObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    Band band = Band::Detail;
    // Box of text, column, compute, rectangle and picture objects.
    qint16 x = 0, y = 0, width = 0, height = 0;
    // End points of a line.
    qint16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int penWidth = 1;
    int penStyle = 0;          // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    qint64 penColor = 0;
    qint64 brushColor = 16777215; // rectangle fill
    int brushHatch = 7;        // 7 = none (hollow) ... 6 = solid
    bool visible = true;
    qint64 color = 0;          // text colour
    qint64 backgroundColor = 16777215;
    int backgroundMode = 1;    // 0 opaque, 1 transparent
    Font font;
    int alignment = 0;         // 0 left, 1 right, 2 center, 3 justify
    bool shrinkToFit = false;  // text too wide for the box is set smaller before it is cut short
    bool moveable = false;
    bool resizable = false;
    QString text;              // text objects
    QString column;            // column objects: the table column shown
    QString expression;        // compute objects
    QString filename;          // picture objects
    QString editStyle = QStringLiteral("edit"); // column objects: edit, ddlb, dddw, checkbox, radio
    QList<CodeEntry> codeTable;                 // column objects: display values
    QString format;            // display format, empty or "[general]" for none
    int tabOrder = 0;
    bool operator==(const LayoutObject&) const = default;

    bool isLine() const { return kind == ObjectKind::Line; }
    bool hasFont() const {
        return kind == ObjectKind::Text || kind == ObjectKind::Column || kind == ObjectKind::Compute;
    }
};

enum class ColumnType { Char, Number, Long, Decimal, Real, Date, DateTime, Time };

struct TableColumn {
    QString name;
    ColumnType type = ColumnType::Char;
    int length = 0;        // char(n): n; decimal(n): n digits after the point
    QString dbName;        // "ba001.s1" or "s1"
    bool key = false;
    bool updatable = false;
    bool operator==(const TableColumn&) const = default;

    bool isNumeric() const {
        return type == ColumnType::Number || type == ColumnType::Long ||
               type == ColumnType::Decimal || type == ColumnType::Real;
    }
    // "char(20)", "long", "decimal(2)", ... as stored in the file.
    QString typeText() const;
    static bool parseType(QStringView text, TableColumn* column);
    // The column name in SQL: the part of dbName after the last '.', or name.
    QString sqlName() const;
};

enum class ArgumentType { String, Number };

struct RetrieveArgument {
    QString name;
    ArgumentType type = ArgumentType::String;
    bool operator==(const RetrieveArgument&) const = default;
};

// How UPDATE and DELETE find their row: by the key columns only, by key and
// every updatable column, or by key and the modified columns (original values).
enum class UpdateWhere { Key = 0, KeyAndUpdatable = 1, KeyAndModified = 2 };

struct Table {
    QList<TableColumn> columns;
    QString retrieve;                    // SELECT with :name argument markers
    QList<RetrieveArgument> arguments;   // at most one is used by retrieve()
    QString updateTable;                 // empty: the view does not update
    UpdateWhere updateWhere = UpdateWhere::Key;
    bool operator==(const Table&) const = default;
};

struct PrintSettings {
    bool preview = false;
    bool previewRulers = false;
    int orientation = 0;    // 0 printer default, 1 landscape, 2 portrait
    int paperSize = 0;      // 0 printer default
    int marginLeft = 110, marginTop = 96, marginRight = 110, marginBottom = 96;
    QString documentName;
    bool operator==(const PrintSettings&) const = default;
};

struct LabelSettings {
    int across = 1;
    int width = 0;          // one label, layout units
    int height = 0;
    int gapX = 0;           // between labels side by side
    int gapY = 0;           // between label rows
    bool operator==(const LabelSettings&) const = default;
};

class Layout {
public:
    static constexpr int kFileVersion = 1;

    int units = 0;          // 0: the window units of the program
    PresentationStyle style = PresentationStyle::Grid;
    LabelSettings label;
    PrintSettings print;
    qint64 color = 16777215;           // report background
    qint64 selectedColor = 134217741;  // highlight of selected rows (system highlight)
    std::array<qint16, 4> bandHeight{{0, 0, 0, 0}}; // indexed by Band
    Table table;
    std::vector<LayoutObject> objects; // layout order

    bool operator==(const Layout&) const = default;

    qint16 height(Band band) const { return bandHeight[static_cast<int>(band)]; }
    qint16& height(Band band) { return bandHeight[static_cast<int>(band)]; }

    // Case-insensitive lookups; nullptr / -1 when there is none.
    LayoutObject* findObject(QStringView name);
    const LayoutObject* findObject(QStringView name) const;
    int columnIndex(QStringView name) const;
    // The first column object that shows table column `column` (its edit style and format).
    const LayoutObject* columnObjectFor(int column) const;
};

} // namespace pf::report
