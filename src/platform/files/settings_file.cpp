/*
 * Looks up one key in an INI-style file by reading the lines from the top until the first match.
 * The file is read again on each call, so changes to it show at once.
 */
#include "platform/files/settings_file.h"

#include "platform/files/text_file.h"

#include <QStringList>

namespace pf::files {

QString localPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString profileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    const std::optional<QString> text = readText(localPath(file));
    if (!text)
        return defaultValue;
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    bool inSection = false;
    const QStringList lines = text->split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[')) {
            const int close = trimmed.indexOf(u']');
            // "[abc]" has its bracket at 4, so three characters are taken; without a closing
            // bracket the rest of the line is the name.
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(wantedSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = trimmed.indexOf(u'=');
        if (eq < 0)
            continue;
        // The first '=' splits the line, so a value may contain more of them. A key with nothing
        // after it gives empty text, not the default.
        if (trimmed.left(eq).trimmed().compare(wantedKey, Qt::CaseInsensitive) == 0)
            return trimmed.mid(eq + 1).trimmed();
    }
    return defaultValue;
}

} // namespace pf::files
