#include "platform/print/lpoptions.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>

namespace pf::print {

namespace {

struct Line {
    QByteArray queue, instance, options;
};

// "Dest name[/instance] options" and "Default name[/instance] options".
std::vector<Line> lines()
{
    const QByteArray serverRoot = qEnvironmentVariableIsSet("CUPS_SERVERROOT") ? qgetenv("CUPS_SERVERROOT")
                                                                             : QByteArray("/etc/cups");
    std::vector<Line> all;
    for (const QString& path : {QFile::decodeName(serverRoot) + QStringLiteral("/lpoptions"),
                                QDir::homePath() + QStringLiteral("/.cups/lpoptions")}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            const qsizetype nameAt = line.indexOf(' ');
            if (nameAt < 0) continue;
            const QByteArray keyword = line.left(nameAt).toLower();
            if (keyword != "dest" && keyword != "default") continue;
            const QByteArray rest = line.mid(nameAt + 1).trimmed();
            const qsizetype end = rest.indexOf(' ');
            const QByteArray name = end < 0 ? rest : rest.left(end);
            const qsizetype slash = name.indexOf('/');
            all.push_back({slash < 0 ? name : name.left(slash), slash < 0 ? QByteArray() : name.mid(slash + 1),
                           end < 0 ? QByteArray() : rest.mid(end + 1)});
        }
    }
    return all;
}

} // namespace

JobOptions instanceOptions(const QByteArray& queue, const QByteArray& instance)
{
    int count = 0;
    cups_option_t* parsed = nullptr;
    for (const Line& line : lines())
        if (line.queue == queue && (line.instance.isEmpty() || line.instance == instance))
            count = cupsParseOptions(line.options.constData(), count, &parsed);
    JobOptions options;
    for (int i = 0; i < count; ++i) options.emplace_back(QByteArray(parsed[i].name), QByteArray(parsed[i].value));
    cupsFreeOptions(count, parsed);
    return options;
}

QStringList instanceNames()
{
    QStringList names;
    for (const Line& line : lines())
        if (!line.instance.isEmpty()) {
            const QString name = QString::fromUtf8(line.queue + '/' + line.instance);
            if (!names.contains(name)) names << name;
        }
    return names;
}

} // namespace pf::print
