// Text too wide for its box: wrapped where the box holds more lines, set
// smaller where the object asks for it, otherwise ended with "…" after a whole
// character; never cut at the box's edge.
#include "platform/report/render/fonts.h"
#include "platform/report/render/text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace pf::report;

TEST(TextFit, TooWideTextWrapsShrinksOrEndsInAnEllipsis)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const QFont font = layoutFont(QStringLiteral("黑体"), -12, 400, false, false, 96);  // 16 px
    const QFontMetricsF metrics(font, &device);
    const QString text = QStringLiteral("伊利金典有机纯牛奶礼盒装250ml");
    const double full = metrics.horizontalAdvance(text);
    const double line = metrics.lineSpacing();
    const QString ellipsis(QChar(0x2026));

    struct Case {
        const char* what;
        QSizeF box;
        bool shrink;
        int lines;          // lines shown
        bool whole;         // every character shown
        bool smaller;       // set below its size
    };
    const Case cases[] = {
        {"fits", {full + 2, line}, false, 1, true, false},
        {"two lines in a two-line box", {full * 0.6, line * 2.1}, false, 2, true, false},
        {"one-line box: ellipsis", {full * 0.6, line}, false, 1, false, false},
        {"shrunk to fit one line", {full * 0.7, line}, true, 1, true, true},
        {"too small even at half size: ellipsis", {full * 0.3, line * 0.9}, true, 1, false, true},
        {"three lines of text in a two-line box", {full * 0.3, line * 2.1}, false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fitted = fitText(text, font, c.box, c.shrink, &device);
        EXPECT_EQ(fitted.lines.size(), c.lines);
        EXPECT_EQ(fitted.lines.join(QString()) == text, c.whole) << fitted.lines.join(u'|').toStdString();
        if (!c.whole) EXPECT_TRUE(fitted.lines.last().endsWith(ellipsis));
        EXPECT_EQ(fitted.font.pixelSize() < font.pixelSize(), c.smaller);
        EXPECT_GE(fitted.font.pixelSize(), font.pixelSize() * kSmallestShrink);
        const QFontMetricsF shown(fitted.font, &device);
        for (const QString& l : fitted.lines) EXPECT_LE(shown.horizontalAdvance(l), c.box.width() + 0.01) << l.toStdString();
    }
}

} // namespace
