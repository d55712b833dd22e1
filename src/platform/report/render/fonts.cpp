#include "platform/report/render/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pf::report {

namespace {

// Preferred installed families per layout face, best first.
const QHash<QString, QStringList>& substitutes()
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("宋体"), {"AR PL UMing CN", "Noto Serif CJK SC", "AR PL UMing TW MBE"}},
        {QStringLiteral("新宋体"), {"AR PL UMing CN", "Noto Serif CJK SC"}},
        {QStringLiteral("simsun"), {"AR PL UMing CN", "Noto Serif CJK SC"}},
        {QStringLiteral("黑体"), {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}},
        {QStringLiteral("simhei"), {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}},
        {QStringLiteral("楷体_gb2312"), {"AR PL UKai CN", "AR PL UKai TW"}},
        {QStringLiteral("楷体"), {"AR PL UKai CN", "AR PL UKai TW"}},
        {QStringLiteral("arial"), {"Liberation Sans"}},
        {QStringLiteral("times new roman"), {"Liberation Serif"}},
        {QStringLiteral("courier new"), {"Liberation Mono"}},
        {QStringLiteral("ms sans serif"), {"Liberation Sans"}},
        {QStringLiteral("tahoma"), {"Liberation Sans"}},
    };
    return table;
}

bool installed(const QString& family)
{
    static QHash<QString, bool> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;
    const bool has = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    cache.insert(family, has);
    return has;
}

} // namespace

QString substituteFamily(const QString& face)
{
    static QHash<QString, QString> resolved;
    const QString key = face.trimmed().toLower();
    auto hit = resolved.constFind(key);
    if (hit != resolved.constEnd()) return *hit;

    QString family;
    const auto it = substitutes().constFind(key);
    if (it != substitutes().constEnd()) {
        for (const QString& candidate : *it)
            if (installed(candidate)) { family = candidate; break; }
        if (family.isEmpty()) family = it->first();
    } else if (key.isEmpty()) {
        family = installed("Noto Sans CJK SC") ? QStringLiteral("Noto Sans CJK SC")
                                               : QStringLiteral("Liberation Sans");
    } else {
        family = face.trimmed();
    }
    resolved.insert(key, family);
    return family;
}

bool isBarcodeFace(const QString& face)
{
    const QString f = face.trimmed();
    return f.compare(QLatin1String("EAN-13 Half Height"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Code EAN13"), Qt::CaseInsensitive) == 0;
}

QFont layoutFont(const QString& face, int height, int weight, bool italic, bool underline,
                 double dpiY)
{
    QFont font(substituteFamily(face));
    // Points (negative height) or layout units (positive: 1/384 inch).
    double pixels = height < 0 ? -height * dpiY / 72.0
                  : height > 0 ? height * dpiY / 384.0
                               : 9 * dpiY / 72.0;
    // An absurd height from a hostile file draws at most a page high.
    font.setPixelSize(std::clamp(int(std::lround(pixels)), 1, int(12 * dpiY)));
    // Layout weights run 100..900; Qt takes the same scale.
    font.setWeight(QFont::Weight(std::clamp(weight <= 0 ? 400 : weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace pf::report
