#pragma once
// Small helpers for the SQL the report view builds or runs.
#include <QString>
#include <QStringList>

namespace pf::report {

// Replace :name argument markers (outside quoted text and identifiers) with
// '?', listing the names in order of appearance.
QString bindMarkers(const QString& sql, QStringList* names);
// "name" with inner quotes doubled.
QString quoteIdentifier(const QString& name);

} // namespace pf::report
