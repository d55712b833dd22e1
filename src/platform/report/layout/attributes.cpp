/*
 * Reads and sets attributes of layout objects, and of the layout itself, by name, as text or as
 * JSON. Two tables pair each name with flags, a range and a function that returns a typed pointer
 * to the field; the templates pick the conversion by that pointer's type. The text setters refuse
 * file-only attributes, while the JSON setters accept them and pass numbers and strings on to the
 * text path. Setters return an empty string on success and otherwise the reason, leaving the field
 * unchanged.
 */
#include "platform/report/layout/attributes.h"
#include "platform/report/layout/layout_file.h"
#include "platform/core/values.h"

#include <QJsonArray>
#include <cmath>
#include <functional>
#include <limits>
#include <variant>

namespace pf::report {

namespace {

using Ref = std::variant<qint16*, int*, qint64*, bool*, QString*, Band*, PresentationStyle*, QList<CodeEntry>*>;

// Combined with | in a table row. A row with 0 can be set by modify, answers booleans as "1" or
// "0" and treats an empty text as a value.
enum Flags : unsigned {
    kYesNo = 1,      // booleans answered "yes"/"no" instead of "1"/"0"
    kFileOnly = 2,   // set by the file, never by modify
    kOptional = 4,   // an empty text has no value ("?")
    kEditStyle = 8,  // text restricted to the edit styles
    kColour = 16,
    kReadOnly = 32,  // neither modify nor the file (derived)
};

// One table row. setText applies lo and hi to int and qint64 fields; for other types they have no
// effect. ref takes a non-const owner because the same pointer serves reading and writing.
template <class T>
struct Attr {
    const char* name;
    unsigned kinds;   // bit per ObjectKind (objects only)
    unsigned flags;
    qint64 lo, hi;    // range of whole numbers
    std::function<Ref(T&)> ref;
};

// The numeric value of a kind is its bit position, so it must stay below the number of bits in
// unsigned.
constexpr unsigned bit(ObjectKind k) { return 1u << unsigned(k); }
// Covers the kinds with values 0 to 5; a kind with a higher value needs a wider mask, or it would
// lose band, visible, moveable and resizable.
constexpr unsigned kAll = 0x3f;
constexpr unsigned kBox = bit(ObjectKind::Text) | bit(ObjectKind::Column) | bit(ObjectKind::Compute) |
                          bit(ObjectKind::Rectangle) | bit(ObjectKind::Picture);
constexpr unsigned kFonted = bit(ObjectKind::Text) | bit(ObjectKind::Column) | bit(ObjectKind::Compute);
constexpr unsigned kLine = bit(ObjectKind::Line);
constexpr unsigned kPen = bit(ObjectKind::Line) | bit(ObjectKind::Rectangle);
// The full qint64 range, so lo and hi restrict nothing in the rows that use it. The 16-bit rule
// for geometry is applied in setText and setJson by the type of the field.
constexpr qint64 kI16Lo = std::numeric_limits<qint64>::min(), kI16Hi = std::numeric_limits<qint64>::max();
// This is 2^31 - 1. The colour rows pair it with a lower bound of 0, which shuts out negative
// colours.
constexpr qint64 kColourMax = 2147483647;
constexpr qint64 kIntMax = 1'000'000'000;

using O = LayoutObject;
using L = Layout;

const std::vector<Attr<O>>& objectTable()
{
    // Built on first use and shared from then on. The order of the rows is the order in which
    // objectAttributeNames lists them. A field of a new type needs an alternative in Ref and a
    // branch in each of the conversion templates.
    static const std::vector<Attr<O>> table = {
        {"band", kAll, 0, 0, 0, [](O& o) -> Ref { return &o.band; }},
        {"x", kBox, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.x; }},
        {"y", kBox, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.y; }},
        {"width", kBox, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.width; }},
        {"height", kBox, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.height; }},
        {"x1", kLine, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.x1; }},
        {"y1", kLine, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.y1; }},
        {"x2", kLine, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.x2; }},
        {"y2", kLine, 0, kI16Lo, kI16Hi, [](O& o) -> Ref { return &o.y2; }},
        {"pen.width", kPen, 0, 0, 32767, [](O& o) -> Ref { return &o.penWidth; }},
        {"pen.style", kPen, 0, 0, 5, [](O& o) -> Ref { return &o.penStyle; }},
        {"pen.color", kPen, kColour, 0, kColourMax, [](O& o) -> Ref { return &o.penColor; }},
        {"brush.color", bit(ObjectKind::Rectangle), kColour, 0, kColourMax, [](O& o) -> Ref { return &o.brushColor; }},
        {"brush.hatch", bit(ObjectKind::Rectangle), 0, 0, 7, [](O& o) -> Ref { return &o.brushHatch; }},
        {"visible", kAll, 0, 0, 0, [](O& o) -> Ref { return &o.visible; }},
        {"moveable", kAll, 0, 0, 0, [](O& o) -> Ref { return &o.moveable; }},
        {"resizable", kAll, 0, 0, 0, [](O& o) -> Ref { return &o.resizable; }},
        {"color", kFonted, kColour, 0, kColourMax, [](O& o) -> Ref { return &o.color; }},
        {"background.color", kFonted, kColour, 0, kColourMax, [](O& o) -> Ref { return &o.backgroundColor; }},
        {"background.mode", kFonted, 0, 0, 2, [](O& o) -> Ref { return &o.backgroundMode; }},
        {"font.face", kFonted, kOptional, 0, 0, [](O& o) -> Ref { return &o.font.face; }},
        {"font.height", kFonted, 0, -32768, 32767, [](O& o) -> Ref { return &o.font.height; }},
        {"font.weight", kFonted, 0, 0, 1000, [](O& o) -> Ref { return &o.font.weight; }},
        {"font.italic", kFonted, 0, 0, 0, [](O& o) -> Ref { return &o.font.italic; }},
        {"font.underline", kFonted, 0, 0, 0, [](O& o) -> Ref { return &o.font.underline; }},
        {"font.charset", kFonted, 0, 0, 255, [](O& o) -> Ref { return &o.font.charset; }},
        {"font.escapement", kFonted, 0, -3600, 3600, [](O& o) -> Ref { return &o.font.escapement; }},
        {"alignment", kFonted, 0, 0, 3, [](O& o) -> Ref { return &o.alignment; }},
        {"shrinktofit", kFonted, 0, 0, 0, [](O& o) -> Ref { return &o.shrinkToFit; }},
        {"text", bit(ObjectKind::Text), 0, 0, 0, [](O& o) -> Ref { return &o.text; }},
        {"column", bit(ObjectKind::Column), kFileOnly | kOptional, 0, 0, [](O& o) -> Ref { return &o.column; }},
        {"expression", bit(ObjectKind::Compute), kOptional, 0, 0, [](O& o) -> Ref { return &o.expression; }},
        {"filename", bit(ObjectKind::Picture), kOptional, 0, 0, [](O& o) -> Ref { return &o.filename; }},
        {"edit.style", bit(ObjectKind::Column), kEditStyle, 0, 0, [](O& o) -> Ref { return &o.editStyle; }},
        {"edit.codetable", bit(ObjectKind::Column), kFileOnly, 0, 0, [](O& o) -> Ref { return &o.codeTable; }},
        {"format", bit(ObjectKind::Column) | bit(ObjectKind::Compute), kOptional, 0, 0,
         [](O& o) -> Ref { return &o.format; }},
        {"taborder", bit(ObjectKind::Column), 0, 0, 32767, [](O& o) -> Ref { return &o.tabOrder; }},
    };
    return table;
}

const std::vector<Attr<L>>& reportTable()
{
    // kinds is 0 throughout, as a layout has no object kind; reportAttributeNames passes 0 to
    // namesOf for the same reason. The bandHeight indexes are fixed here: header 0, detail 1,
    // summary 2, footer 3.
    static const std::vector<Attr<L>> table = {
        {"units", 0, kFileOnly, 0, 3, [](L& l) -> Ref { return &l.units; }},
        {"style", 0, kFileOnly, 0, 0, [](L& l) -> Ref { return &l.style; }},
        {"label.across", 0, 0, 1, 100, [](L& l) -> Ref { return &l.label.across; }},
        {"label.width", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.label.width; }},
        {"label.height", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.label.height; }},
        {"label.gap.x", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.label.gapX; }},
        {"label.gap.y", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.label.gapY; }},
        {"color", 0, kColour, 0, kColourMax, [](L& l) -> Ref { return &l.color; }},
        {"selected.color", 0, kColour, 0, kColourMax, [](L& l) -> Ref { return &l.selectedColor; }},
        {"header.height", 0, 0, kI16Lo, kI16Hi, [](L& l) -> Ref { return &l.bandHeight[0]; }},
        {"detail.height", 0, 0, kI16Lo, kI16Hi, [](L& l) -> Ref { return &l.bandHeight[1]; }},
        {"summary.height", 0, 0, kI16Lo, kI16Hi, [](L& l) -> Ref { return &l.bandHeight[2]; }},
        {"footer.height", 0, 0, kI16Lo, kI16Hi, [](L& l) -> Ref { return &l.bandHeight[3]; }},
        {"print.preview", 0, kYesNo, 0, 0, [](L& l) -> Ref { return &l.print.preview; }},
        {"print.preview.rulers", 0, kYesNo, 0, 0, [](L& l) -> Ref { return &l.print.previewRulers; }},
        {"print.orientation", 0, 0, 0, 2, [](L& l) -> Ref { return &l.print.orientation; }},
        {"print.paper.size", 0, 0, 0, 1000, [](L& l) -> Ref { return &l.print.paperSize; }},
        {"print.margin.left", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.print.marginLeft; }},
        {"print.margin.top", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.print.marginTop; }},
        {"print.margin.right", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.print.marginRight; }},
        {"print.margin.bottom", 0, 0, 0, 32767, [](L& l) -> Ref { return &l.print.marginBottom; }},
        {"print.documentname", 0, kOptional, 0, 0, [](L& l) -> Ref { return &l.print.documentName; }},
    };
    return table;
}

template <class T>
const Attr<T>* find(const std::vector<Attr<T>>& table, QStringView name)
{
    // Case is ignored, so "Font.Face" finds "font.face". The returned pointer stays valid because
    // the tables are static and constant.
    for (const auto& a : table)
        if (name.compare(QLatin1StringView(a.name), Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

const Attr<O>* findObjectAttr(ObjectKind kind, QStringView name)
{
    // An attribute of other kinds counts as absent: "x1" is found for a Line but not for a Text.
    const auto* a = find(objectTable(), name);
    return a && (a->kinds & bit(kind)) ? a : nullptr;
}

// Kept in lower case, because setText lowers the input before looking it up here.
const QStringList kEditStyles = {"edit", "ddlb", "dddw", "checkbox", "radio", "editmask"};

QString codeTableText(const QList<CodeEntry>& codes)
{
    QString out;
    // Each entry ends with a slash, the last one too: the pairs A, 1 and B, 2 give A, tab, 1/ and
    // then B, tab, 2/.
    for (const auto& c : codes) out += c.display + u'\t' + c.data + u'/';
    return out;
}

// The describe text of a value.
template <class T>
AttrText textOf(const Attr<T>& a, T& owner)
{
    const Ref ref = a.ref(owner);
    // p points at the pointer inside the variant, hence the double dereference to reach the field.
    if (auto p = std::get_if<qint16*>(&ref)) return QString::number(**p);
    if (auto p = std::get_if<int*>(&ref)) return QString::number(**p);
    if (auto p = std::get_if<qint64*>(&ref)) return QString::number(**p);
    if (auto p = std::get_if<bool*>(&ref))
        return (a.flags & kYesNo) ? QString(**p ? "yes" : "no") : QString(**p ? "1" : "0");
    if (auto p = std::get_if<QString*>(&ref)) {
        // An empty optional text counts as no value at all. Without the flag, as for "text", the
        // empty string itself is the answer.
        if ((a.flags & kOptional) && (*p)->isEmpty()) return std::nullopt;
        return **p;
    }
    if (auto p = std::get_if<Band*>(&ref)) return bandName(**p);
    if (auto p = std::get_if<PresentationStyle*>(&ref)) return styleName(**p);
    if (auto p = std::get_if<QList<CodeEntry>*>(&ref)) {
        if ((*p)->isEmpty()) return std::nullopt;
        return codeTableText(**p);
    }
    return std::nullopt;
}

// A whole number from modify text: optional sign, digits, an optional
// fraction (truncated toward zero). Nothing else.
bool parseNumber(const QString& text, double* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c.isDigit() || c == u'-' || c == u'+' || c == u'.')) return false;
    bool ok = false;
    // A fraction is still there in the result; setText decides by the type of the field whether it
    // is acceptable.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parseBool(const QString& text, bool* out)
{
    // All these spellings are accepted whatever kYesNo says, since that flag affects the answer
    // and not the input. On failure *out is left untouched.
    const QString t = text.trimmed().toLower();
    if (t == "1" || t == "yes" || t == "true") { *out = true; return true; }
    if (t == "0" || t == "no" || t == "false") { *out = false; return true; }
    return false;
}

QString badValue(const char* name, const QString& value)
{
    // Both texts go into a single arg call, so a "%2" inside the value is not taken for a place
    // marker. Cutting at 80 characters keeps the message short.
    return QStringLiteral("bad value \"%1\" for %2").arg(value.left(80), QLatin1StringView(name));
}

// Set from text (modify and file alike). Returns "" or the reason.
template <class T>
QString setText(const Attr<T>& a, T& owner, const QString& value)
{
    // The variant is used first to find the type. Each branch writes the field after its last
    // check, so a refused value leaves the old one in place.
    const Ref ref = a.ref(owner);
    // Comes before the choice by type, so overlong numbers and names are refused as well.
    if (value.size() > LayoutLimits::kMaxTextChars)
        return QStringLiteral("value of %1 is too long").arg(QLatin1StringView(a.name));
    if (std::holds_alternative<qint16*>(ref) || std::holds_alternative<int*>(ref) ||
        std::holds_alternative<qint64*>(ref)) {
        double v = 0;
        if (!parseNumber(value, &v)) return badValue(a.name, value);
        // These fields skip lo and hi: a number up to 9.0e15 in size, with or without a fraction,
        // is handed to store16.
        if (auto p = std::get_if<qint16*>(&ref)) {
            // Geometry keeps the 16-bit store rule.
            if (std::fabs(v) > 9.0e15) return badValue(a.name, value);
            **p = store16(v);
            return {};
        }
        // The other number types take whole values within the row's range. With bounds 0 and 5,
        // the texts "5" and "5.0" pass, while "5.5" and "6" are refused.
        if (v != std::trunc(v) || v < double(a.lo) || v > double(a.hi)) return badValue(a.name, value);
        if (auto p = std::get_if<int*>(&ref)) **p = int(v);
        else *std::get<qint64*>(ref) = qint64(v);
        return {};
    }
    if (auto p = std::get_if<bool*>(&ref)) {
        bool b = false;
        if (!parseBool(value, &b)) return badValue(a.name, value);
        **p = b;
        return {};
    }
    if (auto p = std::get_if<QString*>(&ref)) {
        // An edit style is compared and stored trimmed and in lower case, so " CheckBox " is kept
        // as "checkbox". Other texts keep their blanks and case.
        if ((a.flags & kEditStyle) && !kEditStyles.contains(value.trimmed().toLower()))
            return badValue(a.name, value);
        **p = (a.flags & kEditStyle) ? value.trimmed().toLower() : value;
        return {};
    }
    if (auto p = std::get_if<Band*>(&ref)) {
        // Parsed into a local first, so an unknown band name does not disturb the object; the
        // style below is handled alike.
        Band b;
        if (!bandFromName(value.trimmed(), &b)) return badValue(a.name, value);
        **p = b;
        return {};
    }
    if (auto p = std::get_if<PresentationStyle*>(&ref)) {
        PresentationStyle s;
        if (!styleFromName(value.trimmed(), &s)) return badValue(a.name, value);
        **p = s;
        return {};
    }
    // Reached by a code table, which has no branch above: it can be read as text but is set
    // through setJson.
    return QStringLiteral("%1 cannot be set").arg(QLatin1StringView(a.name));
}

template <class T>
QJsonValue jsonOf(const Attr<T>& a, T& owner)
{
    // Unlike textOf, this keeps the JSON types: a boolean is true or false whatever kYesNo says,
    // and an empty optional text is "" rather than no value.
    const Ref ref = a.ref(owner);
    if (auto p = std::get_if<qint16*>(&ref)) return int(**p);
    if (auto p = std::get_if<int*>(&ref)) return **p;
    if (auto p = std::get_if<qint64*>(&ref)) return double(**p);
    if (auto p = std::get_if<bool*>(&ref)) return **p;
    if (auto p = std::get_if<QString*>(&ref)) return **p;
    if (auto p = std::get_if<Band*>(&ref)) return bandName(**p);
    if (auto p = std::get_if<PresentationStyle*>(&ref)) return styleName(**p);
    if (auto p = std::get_if<QList<CodeEntry>*>(&ref)) {
        // An empty table gives an empty array, and each entry a [display, data] pair, the shape
        // setJson expects.
        QJsonArray out;
        for (const auto& c : **p) out.append(QJsonArray{c.display, c.data});
        return out;
    }
    return {};
}

template <class T>
QString setJson(const Attr<T>& a, T& owner, const QJsonValue& value)
{
    const Ref ref = a.ref(owner);
    const QString wrongType = QStringLiteral("\"%1\" has the wrong type").arg(QLatin1StringView(a.name));
    if (std::holds_alternative<qint16*>(ref) || std::holds_alternative<int*>(ref) ||
        std::holds_alternative<qint64*>(ref)) {
        // Stricter than the text path, which parses strings: a number in quotes, such as "12", is
        // refused here.
        if (!value.isDouble()) return wrongType;
        const double v = value.toDouble();
        // 15.0 counts as 15, but 15.5 is refused even for geometry, where setText would accept a
        // fraction.
        if (v != std::trunc(v)) return wrongType;
        // Files keep geometry within the 16-bit range; anything else is damage.
        if ((std::holds_alternative<qint16*>(ref) && (v < -32768 || v > 32767)) || std::fabs(v) > 9.0e15)
            return QStringLiteral("\"%1\" is out of range").arg(QLatin1StringView(a.name));
        // The range check has to come first, as converting a double beyond qint64 is undefined.
        // The plain digits then go through setText, which applies lo and hi to int and qint64
        // fields.
        return setText(a, owner, QString::number(qint64(v)));
    }
    if (auto p = std::get_if<bool*>(&ref)) {
        if (!value.isBool()) return wrongType;
        **p = value.toBool();
        return {};
    }
    if (auto p = std::get_if<QList<CodeEntry>*>(&ref)) {
        if (!value.isArray()) return wrongType;
        const QJsonArray array = value.toArray();
        if (array.size() > LayoutLimits::kMaxCodeEntries)
            return QStringLiteral("\"%1\" has too many entries").arg(QLatin1StringView(a.name));
        // Entries are gathered here and assigned at the end, so one bad entry leaves the old table
        // whole.
        QList<CodeEntry> codes;
        for (const auto& e : array) {
            // toArray gives an empty array for an entry of another type, so testing isArray just
            // afterwards is early enough.
            const QJsonArray pair = e.toArray();
            if (!e.isArray() || pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
                return QStringLiteral("\"%1\" entries must be [display, data] texts").arg(QLatin1StringView(a.name));
            if (pair[0].toString().size() > LayoutLimits::kMaxTextChars ||
                pair[1].toString().size() > LayoutLimits::kMaxTextChars)
                return QStringLiteral("\"%1\" entry is too long").arg(QLatin1StringView(a.name));
            codes.append({pair[0].toString(), pair[1].toString()});
        }
        **p = codes;
        return {};
    }
    // Left are texts, band names and style names. The JSON value must be a string, and setText
    // does the parsing.
    if (!value.isString()) return wrongType;
    return setText(a, owner, value.toString());
}

template <class T>
QStringList namesOf(const std::vector<Attr<T>>& table, unsigned kindBit)
{
    // A kindBit of 0 takes each row, which is the report table's case; otherwise a row must carry
    // the bit. The result keeps the table's order.
    QStringList out;
    for (const auto& a : table)
        if (!kindBit || (a.kinds & kindBit)) out << QLatin1StringView(a.name);
    return out;
}

} // namespace

bool objectHasAttribute(ObjectKind kind, QStringView name)
{
    // type and name are not in objectTable and are answered separately. That is why
    // objectAttributeNames does not list them and the JSON functions do not find them.
    if (name.compare(u"type", Qt::CaseInsensitive) == 0 || name.compare(u"name", Qt::CaseInsensitive) == 0)
        return true;
    return findObjectAttr(kind, name) != nullptr;
}

AttrText getObjectAttribute(const LayoutObject& object, QStringView name)
{
    if (name.compare(u"type", Qt::CaseInsensitive) == 0) return kindName(object.kind);
    if (name.compare(u"name", Qt::CaseInsensitive) == 0) return object.name;
    const auto* a = findObjectAttr(object.kind, name);
    if (!a) return std::nullopt;
    // The cast is needed because Attr::ref takes a non-const owner; textOf only reads through the
    // pointer.
    return textOf(*a, const_cast<LayoutObject&>(object));
}

QString setObjectAttribute(LayoutObject& object, QStringView name, const QString& value)
{
    if (name.compare(u"type", Qt::CaseInsensitive) == 0 || name.compare(u"name", Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 cannot be changed").arg(name);
    // The lookup comes before the flag test, so "column" is reported as missing on a Text but as
    // unchangeable on a Column.
    const auto* a = findObjectAttr(object.kind, name);
    if (!a) return QStringLiteral("%1 has no attribute %2").arg(object.name, name);
    if (a->flags & kFileOnly) return QStringLiteral("%1 cannot be changed").arg(name);
    return setText(*a, object, value);
}

bool reportHasAttribute(QStringView name) { return find(reportTable(), name) != nullptr; }

AttrText getReportAttribute(const Layout& layout, QStringView name)
{
    const auto* a = find(reportTable(), name);
    // An unknown name and an empty optional text both give nullopt; reportHasAttribute tells them
    // apart.
    if (!a) return std::nullopt;
    return textOf(*a, const_cast<Layout&>(layout));
}

QString setReportAttribute(Layout& layout, QStringView name, const QString& value)
{
    const auto* a = find(reportTable(), name);
    if (!a) return QStringLiteral("datawindow has no attribute %1").arg(name);
    // Stops units and style, which can still be set through setReportAttributeJson.
    if (a->flags & kFileOnly) return QStringLiteral("%1 cannot be changed").arg(name);
    return setText(*a, layout, value);
}

QStringList objectAttributeNames(ObjectKind kind) { return namesOf(objectTable(), bit(kind)); }
QStringList reportAttributeNames() { return namesOf(reportTable(), 0); }

QJsonValue objectAttributeJson(const LayoutObject& object, const QString& name)
{
    const auto* a = findObjectAttr(object.kind, name);
    // A name this kind does not have gives a null JSON value, not an error.
    return a ? jsonOf(*a, const_cast<LayoutObject&>(object)) : QJsonValue();
}

QString setObjectAttributeJson(LayoutObject& object, const QString& name, const QJsonValue& value)
{
    const auto* a = findObjectAttr(object.kind, name);
    if (!a) return QStringLiteral("unknown attribute \"%1\" for a %2").arg(name.left(80), kindName(object.kind));
    // kFileOnly is not tested on this path, so it can set "column" and "edit.codetable", which
    // setObjectAttribute refuses.
    return setJson(*a, object, value);
}

QJsonValue reportAttributeJson(const Layout& layout, const QString& name)
{
    const auto* a = find(reportTable(), name);
    return a ? jsonOf(*a, const_cast<Layout&>(layout)) : QJsonValue();
}

QString setReportAttributeJson(Layout& layout, const QString& name, const QJsonValue& value)
{
    const auto* a = find(reportTable(), name);
    // The unknown name comes from the caller and is cut to 80 characters for the message.
    if (!a) return QStringLiteral("unknown report attribute \"%1\"").arg(name.left(80));
    return setJson(*a, layout, value);
}

} // namespace pf::report
