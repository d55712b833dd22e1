/*
 * Converts a Layout to JSON text and back, and loads and saves that text as a file. Loading checks
 * the path and size, then parseLayout checks the format name and version before a Reader fills a
 * fresh Layout from the report attributes, the table and the objects in turn. The first problem
 * ends the whole load, so callers get a complete layout or none. Attributes are read and written
 * through the functions of attributes.h, while the keys of the table section are spelled out here
 * and must match between Reader::table and serializeLayout.
 */
#include "platform/report/layout/layout_file.h"
#include "platform/report/layout/attributes.h"
#include "platform/files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pf::report {

namespace {

// Written by serializeLayout and compared exactly, case included, by parseLayout. The error
// message there spells the name out itself, so a change has to touch both.
const QString kFormatName = QStringLiteral("tivoma-layout");

// Each method returns false once something is wrong, so calls can be chained with || and stop at
// the first failure. What was filled in up to then stays in the target, which parseLayout throws
// away.
struct Reader {
    QString error;

    // Keeps the first reason if called again, and returns false so that callers can report and
    // leave in one statement.
    bool fail(const QString& reason)
    {
        if (error.isEmpty()) error = reason;
        return false;
    }

    bool text(const QJsonObject& o, const char* key, QString* out, bool required, int maxChars,
              const QString& where)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        // An absent optional key leaves *out at its default. A JSON null is not undefined, so it
        // goes on to the next check and is refused as not being a text.
        if (v.isUndefined()) return required ? fail(where + QStringLiteral(": \"%1\" is missing").arg(key)) : true;
        if (!v.isString()) return fail(where + QStringLiteral(": \"%1\" must be a text").arg(key));
        if (v.toString().size() > maxChars) return fail(where + QStringLiteral(": \"%1\" is too long").arg(key));
        *out = v.toString();
        return true;
    }

    bool flag(const QJsonObject& o, const char* key, bool* out, const QString& where)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        if (v.isUndefined()) return true;
        // No conversion takes place: 1 or "true" is refused as well.
        if (!v.isBool()) return fail(where + QStringLiteral(": \"%1\" must be true or false").arg(key));
        *out = v.toBool();
        return true;
    }

    // Refuses unknown keys instead of skipping them; a misspelled "updateable" would otherwise
    // leave the flag false without any message.
    bool onlyKeys(const QJsonObject& o, const QStringList& allowed, const QString& where)
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                return fail(where + QStringLiteral(": unknown key \"%1\"").arg(it.key().left(80)));
        return true;
    }

    bool report(const QJsonObject& o, Layout& layout)
    {
        // Unknown names are left to setReportAttributeJson, whose non-empty answer is the reason.
        // QJsonObject iterates in key order, not in the order of the file, so the setters run in
        // that order.
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString e = setReportAttributeJson(layout, it.key(), it.value());
            if (!e.isEmpty()) return fail(QStringLiteral("datawindow: ") + e);
        }
        return true;
    }

    bool table(const QJsonObject& o, Table& table)
    {
        const QString where = QStringLiteral("table");
        if (!onlyKeys(o, {"columns", "retrieve", "arguments", "update.table", "update.where"}, where)) return false;
        const QJsonValue columns = o.value(u"columns");
        if (!columns.isUndefined() && !columns.isArray()) return fail(where + ": \"columns\" must be a list");
        // An absent list becomes an empty array here, so the loop does not run and the table keeps
        // no columns.
        const QJsonArray cols = columns.toArray();
        if (cols.size() > LayoutLimits::kMaxColumns) return fail(where + ": too many columns");
        for (int i = 0; i < cols.size(); ++i) {
            const QString at = QStringLiteral("table column %1").arg(i + 1);
            if (!cols[i].isObject()) return fail(at + ": must be an object");
            const QJsonObject c = cols[i].toObject();
            if (!onlyKeys(c, {"name", "type", "dbname", "key", "updatable"}, at)) return false;
            TableColumn column;
            QString type;
            if (!text(c, "name", &column.name, true, 256, at) || !text(c, "type", &type, true, 64, at) ||
                !text(c, "dbname", &column.dbName, false, 512, at) || !flag(c, "key", &column.key, at) ||
                !flag(c, "updatable", &column.updatable, at))
                return false;
            // Trimming serves the test only; a name with outer spaces is stored as given.
            if (column.name.trimmed().isEmpty()) return fail(at + ": empty name");
            // Fills in type and length of the column, whose other fields were read just above.
            if (!TableColumn::parseType(type, &column)) return fail(at + QStringLiteral(": bad type \"%1\"").arg(type.left(64)));
            // columnIndex ignores case and returns the first match, so of "Id" and "id" the second
            // could never be found by name.
            for (const auto& other : table.columns)
                if (other.name.compare(column.name, Qt::CaseInsensitive) == 0)
                    return fail(at + QStringLiteral(": duplicate name \"%1\"").arg(column.name));
            table.columns.append(column);
        }
        if (!text(o, "retrieve", &table.retrieve, false, LayoutLimits::kMaxQueryChars, where)) return false;
        const QJsonValue args = o.value(u"arguments");
        if (!args.isUndefined() && !args.isArray()) return fail(where + ": \"arguments\" must be a list");
        const QJsonArray argList = args.toArray();
        if (argList.size() > LayoutLimits::kMaxArguments) return fail(where + ": too many arguments");
        for (int i = 0; i < argList.size(); ++i) {
            const QString at = QStringLiteral("table argument %1").arg(i + 1);
            if (!argList[i].isObject()) return fail(at + ": must be an object");
            const QJsonObject a = argList[i].toObject();
            if (!onlyKeys(a, {"name", "type"}, at)) return false;
            RetrieveArgument arg;
            QString type;
            if (!text(a, "name", &arg.name, true, 256, at) || !text(a, "type", &type, true, 16, at)) return false;
            // Unlike the column types, these two words must match in case.
            if (type == "string") arg.type = ArgumentType::String;
            else if (type == "number") arg.type = ArgumentType::Number;
            else return fail(at + QStringLiteral(": bad type \"%1\"").arg(type));
            table.arguments.append(arg);
        }
        if (!text(o, "update.table", &table.updateTable, false, 256, where)) return false;
        const QJsonValue w = o.value(u"update.where");
        if (!w.isUndefined()) {
            const double v = w.toDouble(-1);
            // Comparing the double refuses 1.5, which the cast to int below would turn into 1. The
            // default of -1 covers values that are not numbers.
            if (!w.isDouble() || (v != 0 && v != 1 && v != 2)) return fail(where + ": \"update.where\" must be 0, 1 or 2");
            table.updateWhere = UpdateWhere(int(v));
        }
        return true;
    }

    bool objects(const QJsonArray& list, Layout& layout)
    {
        if (list.size() > LayoutLimits::kMaxObjects) return fail(QStringLiteral("too many objects"));
        layout.objects.reserve(list.size());
        for (int i = 0; i < list.size(); ++i) {
            QString at = QStringLiteral("object %1").arg(i + 1);
            if (!list[i].isObject()) return fail(at + ": must be an object");
            const QJsonObject o = list[i].toObject();
            LayoutObject object;
            QString type;
            // Type and name are read ahead of the attribute loop, since the attributes differ by
            // kind and the messages want the name. Key order alone would bring "type" after keys
            // such as "color" or "format".
            if (!text(o, "type", &type, true, 32, at) || !text(o, "name", &object.name, true, 256, at)) return false;
            if (!kindFromName(type, &object.kind)) return fail(at + QStringLiteral(": unknown type \"%1\"").arg(type.left(32)));
            // Refuses an empty name, outer spaces, and a tab, dot or equals sign anywhere, so
            // "price.total" fails.
            if (object.name.isEmpty() || object.name.contains(u'\t') || object.name.contains(u'.') ||
                object.name.contains(u'=') || object.name.trimmed() != object.name)
                return fail(at + QStringLiteral(": bad name \"%1\"").arg(object.name.left(80)));
            // Only objects already accepted are searched, since the current one is appended last;
            // case is ignored. "datawindow" is reserved because it is the prefix that addresses
            // the report's own attributes.
            if (layout.findObject(object.name) ||
                object.name.compare(u"datawindow", Qt::CaseInsensitive) == 0)
                return fail(at + QStringLiteral(": duplicate name \"%1\"").arg(object.name));
            // From here on the name is known to be valid and unique, so messages use it instead of
            // the position.
            at = QStringLiteral("object \"%1\"").arg(object.name);
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (it.key() == u"type" || it.key() == u"name") continue;
                const QString e = setObjectAttributeJson(object, it.key(), it.value());
                if (!e.isEmpty()) return fail(at + ": " + e);
            }
            layout.objects.push_back(std::move(object));
        }
        return true;
    }
};

} // namespace

// Source only prefixes the messages, and error may be null. Sections that are absent leave the
// defaults of Layout in place.
std::optional<Layout> parseLayout(const QByteArray& json, const QString& source, QString* error)
{
    auto failed = [&](const QString& reason) -> std::optional<Layout> {
        if (error) *error = source + QStringLiteral("：") + reason;
        return std::nullopt;
    };
    // Tested before parsing, so oversized input never reaches the JSON parser.
    if (json.size() > LayoutLimits::kMaxFileBytes) return failed(QStringLiteral("文件太大"));
    if (json.trimmed().isEmpty()) return failed(QStringLiteral("文件是空的"));
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Chained arg calls fill the lowest marker first: the error text goes to %1 and the offset to
    // %2, although %2 stands earlier in the sentence.
    if (parseError.error != QJsonParseError::NoError)
        return failed(QStringLiteral("不是格式文件（第 %2 个字节处：%1）")
                          .arg(parseError.errorString())
                          .arg(parseError.offset));
    if (!doc.isObject()) return failed(QStringLiteral("不是格式文件（缺少顶层对象）"));
    const QJsonObject root = doc.object();
    if (root.value(u"format").toString() != kFormatName) return failed(QStringLiteral("不是格式文件（format 不是 \"tivoma-layout\"）"));
    const QJsonValue version = root.value(u"version");
    if (!version.isDouble()) return failed(QStringLiteral("缺少版本号（version）"));
    // Compared as a double, so that 1.5 is refused and not cut down to 1.
    if (version.toDouble() != Layout::kFileVersion)
        return failed(QStringLiteral("不支持的版本 %1（本程序读取版本 %2）")
                          .arg(version.toDouble())
                          .arg(Layout::kFileVersion));

    Reader reader;
    Layout layout;
    const QStringList sections = {"format", "version", "datawindow", "table", "objects"};
    if (!reader.onlyKeys(root, sections, QStringLiteral("layout"))) return failed(reader.error);
    const QJsonValue dw = root.value(u"datawindow"), table = root.value(u"table"), objects = root.value(u"objects");
    // These shape checks must come before the conversions below: toObject and toArray turn a value
    // of the wrong type into an empty one, so "table": [] would pass as an empty table.
    if (!dw.isUndefined() && !dw.isObject()) return failed(QStringLiteral("\"datawindow\" must be an object"));
    if (!table.isUndefined() && !table.isObject()) return failed(QStringLiteral("\"table\" must be an object"));
    if (!objects.isUndefined() && !objects.isArray()) return failed(QStringLiteral("\"objects\" must be a list"));
    if (!reader.report(dw.toObject(), layout) || !reader.table(table.toObject(), layout.table) ||
        !reader.objects(objects.toArray(), layout))
        return failed(reader.error);
    return layout;
}

std::optional<Layout> loadLayoutFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    auto failed = [&](const QString& reason) -> std::optional<Layout> {
        if (error) *error = path + QStringLiteral("：") + reason;
        return std::nullopt;
    };
    // Handled apart from failed, whose message would begin with a blank path.
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("没有指定格式文件。");
        return std::nullopt;
    }
    // Asked before exists, which is also true for a folder.
    if (info.isDir()) return failed(QStringLiteral("是文件夹，不是格式文件"));
    if (!info.exists()) return failed(QStringLiteral("找不到文件"));
    // Spares reading a file that is clearly too large. The size may change before the read, so the
    // limit is passed on there and parseLayout checks the bytes again.
    if (info.size() > LayoutLimits::kMaxFileBytes) return failed(QStringLiteral("文件太大"));
    QString why;
    const std::optional<QByteArray> bytes = files::readRegularFile(path, &why, LayoutLimits::kMaxFileBytes);
    if (!bytes) return failed(why);
    return parseLayout(*bytes, path, error);
}

// Writes every section and every listed attribute, defaults included. QJsonObject keeps its keys
// sorted, so the order of the inserts has no effect on the text; columns, arguments and objects
// are arrays and keep their order.
QByteArray serializeLayout(const Layout& layout)
{
    QJsonObject root;
    root.insert("format", kFormatName);
    root.insert("version", Layout::kFileVersion);

    QJsonObject dw;
    for (const QString& name : reportAttributeNames()) dw.insert(name, reportAttributeJson(layout, name));
    root.insert("datawindow", dw);

    QJsonObject table;
    QJsonArray columns;
    for (const auto& c : layout.table.columns)
        columns.append(QJsonObject{{"name", c.name}, {"type", c.typeText()}, {"dbname", c.dbName},
                                   {"key", c.key}, {"updatable", c.updatable}});
    table.insert("columns", columns);
    table.insert("retrieve", layout.table.retrieve);
    QJsonArray args;
    // These words must stay the ones Reader::table accepts.
    for (const auto& a : layout.table.arguments)
        args.append(QJsonObject{{"name", a.name}, {"type", a.type == ArgumentType::Number ? "number" : "string"}});
    table.insert("arguments", args);
    table.insert("update.table", layout.table.updateTable);
    table.insert("update.where", int(layout.table.updateWhere));
    root.insert("table", table);

    QJsonArray objects;
    // The array order is the layout order, which Reader::objects restores by appending.
    for (const auto& o : layout.objects) {
        QJsonObject out{{"type", kindName(o.kind)}, {"name", o.name}};
        for (const QString& name : objectAttributeNames(o.kind)) out.insert(name, objectAttributeJson(o, name));
        objects.append(out);
    }
    root.insert("objects", objects);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool saveLayoutFile(const Layout& layout, const QString& path, QString* error)
{
    auto failed = [&](const QString& reason) {
        // The two-argument form replaces both markers in one pass, so a "%2" inside the path is
        // not taken for the place of the reason.
        if (error) *error = QStringLiteral("无法写入格式文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("没有指定格式文件。");
        return false;
    }
    if (QFileInfo(path).isDir()) return failed(QStringLiteral("这是一个文件夹"));
    QString why;
    // The text is built completely in memory before replaceFile is called with it.
    if (!files::replaceFile(path, serializeLayout(layout), &why)) return failed(why);
    return true;
}

} // namespace pf::report
