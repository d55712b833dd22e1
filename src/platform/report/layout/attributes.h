#pragma once
// The named attributes of the report and of each object kind. One table serves
// the file (its keys), modify and describe, so the three always agree.
// Names are lower case, dotted ("font.face", "print.preview.rulers").
#include "platform/report/layout/layout.h"
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace pf::report {

// The value of an attribute as describe answers it; nullopt: no value ("?").
using AttrText = std::optional<QString>;

// Object attributes. `name` is case-insensitive.
bool objectHasAttribute(ObjectKind kind, QStringView name);
AttrText getObjectAttribute(const LayoutObject& object, QStringView name);
// Sets from modify text. Returns "" or the reason; on error nothing changed.
// Attributes that only the file may set (type, name, column, edit.codetable) refuse.
QString setObjectAttribute(LayoutObject& object, QStringView name, const QString& value);

// Report attributes ("datawindow.<name>").
bool reportHasAttribute(QStringView name);
AttrText getReportAttribute(const Layout& layout, QStringView name);
QString setReportAttribute(Layout& layout, QStringView name, const QString& value);

// For the file: every attribute name of a kind / the report in a fixed order,
// its typed JSON value, and setting from JSON (validated like modify, but
// file-only attributes accepted).
QStringList objectAttributeNames(ObjectKind kind);
QStringList reportAttributeNames();
QJsonValue objectAttributeJson(const LayoutObject& object, const QString& name);
QString setObjectAttributeJson(LayoutObject& object, const QString& name, const QJsonValue& value);
QJsonValue reportAttributeJson(const Layout& layout, const QString& name);
QString setReportAttributeJson(Layout& layout, const QString& name, const QJsonValue& value);

} // namespace pf::report
