#pragma once
// Fonts of the layout as drawn here. The layout keeps the face name as given
// ("宋体", "Arial", ...); faces that Linux does not have are drawn with an
// installed substitute of the same style.
#include <QFont>
#include <QString>
#include <QStringList>

namespace pf::report {

// The installed families to draw a layout face with: first the one for Latin
// letters and digits, then the one for Chinese characters.
QStringList substituteFamilies(const QString& face);
// The first of them.
QString substituteFamily(const QString& face);

// True for the two barcode faces, which are drawn as EAN-13 symbols.
bool isBarcodeFace(const QString& face);

// A font for drawing at `dpiY` dots per inch. `height` is the layout's font
// height: negative counts points, positive is a height in layout units.
QFont layoutFont(const QString& face, int height, int weight, bool italic, bool underline,
                 double dpiY);

} // namespace pf::report
