/*
 * Runs one textual assignment against a Layout, or answers one textual query about it. Both
 * directions cut the text at a dot into an object and an attribute; the name datawindow leads to
 * the report's own attributes, and any other name is looked up among the layout's objects. An
 * assignment is fully split, unquoted and checked before a setter is called, so a refusal made
 * here leaves the layout as it was.
 */
#include "platform/report/layout/modify.h"
#include "platform/report/layout/attributes.h"

namespace pf::report {

namespace {

// ~ escapes inside a quoted modify value.
QString unquote(const QString& value, bool* ok)
{
    *ok = true;
    // The size test keeps a lone quote from counting as both its own opening and closing mark; it
    // falls through to the bare-word check, which refuses it.
    if (value.size() >= 2 && (value.front() == u'\'' || value.front() == u'"') && value.back() == value.front()) {
        QString out;
        const QStringView body = QStringView(value).mid(1, value.size() - 2);
        for (qsizetype i = 0; i < body.size(); ++i) {
            QChar c = body[i];
            if (c == u'~' && i + 1 < body.size()) {
                const QChar n = body[++i];
                // A tilde pair is consumed whole, so ~' yields a quote without ending the value,
                // and ~~ yields one tilde.
                c = n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
            } else if (c == value.front()) {
                *ok = false; // a second value after the closing quote
                return {};
            }
            out += c;
        }
        return out;
    }
    // A bare value is one word: blanks would mean a second assignment.
    for (QChar c : value)
        if (c.isSpace() || c == u'\'' || c == u'"') *ok = false;
    // The value comes back even when refused, so callers must test *ok first. An empty bare value
    // passes.
    return value;
}

bool splitPath(const QString& path, QString* object, QString* attribute)
{
    // Only the first dot splits, so datawindow.table.select gives datawindow and table.select.
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) return false;
    *object = path.left(dot).trimmed();
    *attribute = path.mid(dot + 1).trimmed();
    return !attribute->isEmpty();
}

bool isDataWindow(const QString& name) { return name.compare(u"datawindow", Qt::CaseInsensitive) == 0; }

} // namespace

QString modifyLayout(Layout& layout, const QString& expression)
{
    const QString text = expression.trimmed();
    // The first '=' ends the path; later ones belong to the value, as in t.text='a=b'.
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return QStringLiteral("modify needs object.attribute=value: %1").arg(text.left(120));
    QString object, attribute;
    if (!splitPath(text.left(eq).trimmed(), &object, &attribute))
        return QStringLiteral("modify needs object.attribute=value: %1").arg(text.left(120));
    bool ok = false;
    const QString value = unquote(text.mid(eq + 1).trimmed(), &ok);
    if (!ok) return QStringLiteral("one assignment per modify, with one value: %1").arg(text.left(120));

    if (isDataWindow(object)) {
        // These prefixes are refused ahead of the setter, each with its own reason.
        if (attribute.startsWith(u"object.", Qt::CaseInsensitive))
            return QStringLiteral("not an attribute of the report: %1 (use datawindow.<band>.height)").arg(attribute);
        if (attribute.startsWith(u"table.", Qt::CaseInsensitive) || attribute.compare(u"objects", Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1 cannot be changed").arg(attribute);
        return setReportAttribute(layout, attribute, value);
    }
    LayoutObject* target = layout.findObject(object);
    if (!target) return QStringLiteral("no object named \"%1\"").arg(object);
    return setObjectAttribute(*target, attribute, value);
}

QString describeLayout(const Layout& layout, const QString& expression)
{
    const QString text = expression.trimmed();
    QString object, attribute;
    if (!splitPath(text, &object, &attribute)) return QStringLiteral("!");
    if (isDataWindow(object)) {
        if (attribute.compare(u"objects", Qt::CaseInsensitive) == 0) {
            QStringList names;
            names.reserve(int(layout.objects.size()));
            for (const auto& o : layout.objects) names << o.name;
            return names.join(u'\t');
        }
        // The query text can be read here although modifyLayout() refuses everything under table.
        if (attribute.compare(u"table.select", Qt::CaseInsensitive) == 0)
            return layout.table.retrieve.isEmpty() ? QStringLiteral("?") : layout.table.retrieve;
        if (attribute.compare(u"table.updatetable", Qt::CaseInsensitive) == 0)
            return layout.table.updateTable.isEmpty() ? QStringLiteral("?") : layout.table.updateTable;
        // The existence test comes first because an empty optional alone could not tell an unknown
        // attribute from one without a value.
        if (!reportHasAttribute(attribute)) return QStringLiteral("!");
        return getReportAttribute(layout, attribute).value_or(QStringLiteral("?"));
    }
    const LayoutObject* target = layout.findObject(object);
    if (!target || !objectHasAttribute(target->kind, attribute)) return QStringLiteral("!");
    return getObjectAttribute(*target, attribute).value_or(QStringLiteral("?"));
}

} // namespace pf::report
