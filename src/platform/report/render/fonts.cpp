#include "platform/report/render/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pf::report {

namespace {

// Installed families per layout face, best first: one list for Latin letters
// and digits, one for Chinese. The Chinese faces draw "l" like "1" (Arphic),
// or (Noto CJK) leave digits and some characters out of a printed PDF's text,
// so Latin text is set in Liberation, which draws it unambiguously; Chinese
// characters the Latin face lacks come from the Chinese face of the same style.
struct Substitute {
    QStringList latin;
    QStringList chinese;
};

const QHash<QString, Substitute>& substitutes()
{
    static const Substitute song{{"Liberation Serif"}, {"AR PL UMing CN", "Noto Serif CJK SC"}};
    static const Substitute hei{{"Liberation Sans"}, {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}};
    static const Substitute kai{{"Liberation Serif"}, {"AR PL UKai CN", "Noto Serif CJK SC"}};
    static const Substitute sans{{"Liberation Sans"}, {"Noto Sans CJK SC"}};
    static const QHash<QString, Substitute> table = {
        {QStringLiteral("宋体"), song},
        {QStringLiteral("新宋体"), song},
        {QStringLiteral("simsun"), song},
        {QStringLiteral("黑体"), hei},
        {QStringLiteral("simhei"), hei},
        {QStringLiteral("楷体_gb2312"), kai},
        {QStringLiteral("楷体"), kai},
        {QStringLiteral(""), sans},
        {QStringLiteral("arial"), sans},
        {QStringLiteral("times new roman"), {{"Liberation Serif"}, {"Noto Serif CJK SC"}}},
        {QStringLiteral("courier new"), {{"Liberation Mono"}, {"Noto Sans CJK SC"}}},
        {QStringLiteral("ms sans serif"), sans},
        {QStringLiteral("tahoma"), sans},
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

QString firstInstalled(const QStringList& candidates)
{
    for (const QString& candidate : candidates)
        if (installed(candidate)) return candidate;
    return candidates.value(0);
}

} // namespace

QStringList substituteFamilies(const QString& face)
{
    static QHash<QString, QStringList> resolved;
    const QString key = face.trimmed().toLower();
    auto hit = resolved.constFind(key);
    if (hit != resolved.constEnd()) return *hit;

    QStringList families;
    const auto it = substitutes().constFind(key);
    if (it != substitutes().constEnd())
        families = {firstInstalled(it->latin), firstInstalled(it->chinese)};
    else
        families = {face.trimmed(), firstInstalled(substitutes().value(QString()).chinese)};
    resolved.insert(key, families);
    return families;
}

QString substituteFamily(const QString& face) { return substituteFamilies(face).first(); }

bool isBarcodeFace(const QString& face)
{
    const QString f = face.trimmed();
    return f.compare(QLatin1String("EAN-13 Half Height"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Code EAN13"), Qt::CaseInsensitive) == 0;
}

QFont layoutFont(const QString& face, int height, int weight, bool italic, bool underline,
                 double dpiY)
{
    QFont font;
    font.setFamilies(substituteFamilies(face));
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
