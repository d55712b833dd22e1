/*
 * Turns the layout model's enums into their text names and back, and answers lookups by object or
 * column name. Small name tables serve both directions: an enum value indexes them directly, while
 * text is matched by a linear scan that ignores case and stops at the first hit. A failed
 * conversion returns false and leaves the output as it was.
 */
#include "platform/report/layout/layout.h"

namespace pf::report {

namespace {
struct NamePair {
    const char* name;
    int value;
};
// Entries must stand in the order of the enum values, because the name functions use the value as
// array index while lookup reads the stored number. An entry out of place would make the two
// directions disagree.
constexpr NamePair kBands[] = {{"header", 0}, {"detail", 1}, {"summary", 2}, {"footer", 3}};
constexpr NamePair kKinds[] = {{"text", 0},      {"column", 1},    {"compute", 2},
                               {"line", 3},      {"rectangle", 4}, {"picture", 5}};
constexpr NamePair kStyles[] = {{"grid", 0}, {"tabular", 1}, {"freeform", 2}, {"label", 3}};

template <size_t N>
bool lookup(const NamePair (&table)[N], QStringView name, int* value)
{
    for (const auto& entry : table) {
        if (name.compare(QLatin1StringView(entry.name), Qt::CaseInsensitive) == 0) {
            *value = entry.value;
            return true;
        }
    }
    return false;
}
} // namespace

QString bandName(Band band) { return QLatin1StringView(kBands[int(band)].name); }
QString kindName(ObjectKind kind) { return QLatin1StringView(kKinds[int(kind)].name); }
QString styleName(PresentationStyle style) { return QLatin1StringView(kStyles[int(style)].name); }

bool bandFromName(QStringView name, Band* band)
{
    int v = 0;
    if (!lookup(kBands, name, &v)) return false;
    *band = Band(v);
    return true;
}

bool kindFromName(QStringView name, ObjectKind* kind)
{
    int v = 0;
    if (!lookup(kKinds, name, &v)) return false;
    *kind = ObjectKind(v);
    return true;
}

bool styleFromName(QStringView name, PresentationStyle* style)
{
    int v = 0;
    if (!lookup(kStyles, name, &v)) return false;
    *style = PresentationStyle(v);
    return true;
}

namespace {
constexpr NamePair kColumnTypes[] = {{"char", 0}, {"number", 1},   {"long", 2}, {"decimal", 3},
                                     {"real", 4}, {"date", 5}, {"datetime", 6}, {"time", 7}};
}

QString TableColumn::typeText() const
{
    QString base = QLatin1StringView(kColumnTypes[int(type)].name);
    // Only these two carry a length, and it is written even when 0, so a column parsed from "char"
    // is written back as "char(0)".
    if (type == ColumnType::Char || type == ColumnType::Decimal)
        return base + u'(' + QString::number(length) + u')';
    return base;
}

bool TableColumn::parseType(QStringView text, TableColumn* column)
{
    text = text.trimmed();
    QStringView base = text;
    int length = 0;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        if (!text.endsWith(u')')) return false;
        base = text.left(open).trimmed();
        bool ok = false;
        // For "char(20)" open is 4 and the size 8, so mid(5, 2) gives "20". Empty brackets fail in
        // toInt.
        length = text.mid(open + 1, text.size() - open - 2).trimmed().toInt(&ok);
        if (!ok || length < 0 || length > 1'000'000) return false;
    }
    int v = 0;
    if (!lookup(kColumnTypes, base, &v)) return false;
    const auto type = ColumnType(v);
    if (open >= 0 && type != ColumnType::Char && type != ColumnType::Decimal) return false;
    // Written only after every check, so a refused text leaves the column untouched.
    column->type = type;
    column->length = length;
    return true;
}

QString TableColumn::sqlName() const
{
    const QString& source = dbName.isEmpty() ? name : dbName;
    // "ba001.s1" gives "s1"; a source without a dot is returned whole.
    const qsizetype dot = source.lastIndexOf(u'.');
    return dot >= 0 ? source.mid(dot + 1) : source;
}

LayoutObject* Layout::findObject(QStringView name)
{
    for (auto& object : objects)
        if (name.compare(object.name, Qt::CaseInsensitive) == 0) return &object;
    return nullptr;
}

const LayoutObject* Layout::findObject(QStringView name) const
{
    return const_cast<Layout*>(this)->findObject(name);
}

int Layout::columnIndex(QStringView name) const
{
    for (int i = 0; i < table.columns.size(); ++i)
        if (name.compare(table.columns[i].name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const LayoutObject* Layout::columnObjectFor(int column) const
{
    if (column < 0 || column >= table.columns.size()) return nullptr;
    const QString& name = table.columns[column].name;
    // A column object whose column is empty counts as showing the table column that bears its own
    // name.
    for (const auto& object : objects)
        if (object.kind == ObjectKind::Column &&
            name.compare(object.column.isEmpty() ? object.name : object.column, Qt::CaseInsensitive) == 0)
            return &object;
    return nullptr;
}

} // namespace pf::report
