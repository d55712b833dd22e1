#pragma once
// The layout file: a versioned JSON document (docs/layout-format.md).
// Loading checks every value and caps every size; an error names the file and
// the reason and leaves nothing half-loaded. Saving writes every attribute
// atomically and stores no rows.
#include "platform/report/layout/layout.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace pf::report {

struct LayoutLimits {
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxObjects = 20000;
    static constexpr int kMaxColumns = 1000;
    static constexpr int kMaxArguments = 100;
    static constexpr int kMaxCodeEntries = 10000;
    static constexpr int kMaxTextChars = 65536;      // any one text value
    static constexpr int kMaxQueryChars = 1024 * 1024;
};

// Parse a layout document. `source` names the file in the error text.
// On failure returns nullopt and sets *error to "<source>：<reason>".
std::optional<Layout> parseLayout(const QByteArray& json, const QString& source, QString* error);
std::optional<Layout> loadLayoutFile(const QString& path, QString* error);

QByteArray serializeLayout(const Layout& layout);
// Atomic write where the folder allows it, in place otherwise (files::replaceFile). false with *error on failure; the old file stays.
bool saveLayoutFile(const Layout& layout, const QString& path, QString* error);

} // namespace pf::report
