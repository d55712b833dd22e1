// The demo shop's single labels as printed, judged by their picture at
// 300 dpi: every price shows all its digits beside its currency sign and at a
// size read from a metre away, long names are never cut, the barcode keeps
// at least EAN-13's minimum module width with clear quiet zones and scans.
#include "app/globals.h"
#include "platform/report/render/barcode.h"
#include "platform/report/render/fonts.h"
#include "platform/report/render/report_painter.h"
#include "platform/report/render/text_fit.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "shop_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include "support/pdf_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace pf::report;

constexpr int kDpi = 300;
// At 300 dpi a pixel is about 0.085 mm, so the 4 mm minimum below needs a digit at least 48 pixel
// rows high: 47 rows come to 3.98 mm and fail.
constexpr double kMmPerPixel = 25.4 / kDpi;
// A price's digits at least this high read from a metre away.
constexpr double kReadableDigitMm = 4.0;

struct DemoLabel {
    const char* file;
    const char* price;   // the price the customer pays
};
const DemoLabel kLabels[] = {{"d102.psr", "s6"}, {"d103.psr", "s6"},  {"d104.psr", "s6"},
                             {"d105.psr", "s10"}, {"d106.psr", "s10"}, {"d112.psr", "s10"}};
const char* const kPrices[] = {"0.01", "9.90", "99.50", "100.50", "1499.00", "99999.99"};
// The lengths are 2, 12 and 29 characters; the last also stands on the label in the price test,
// where a long name is the likeliest to run into a price.
const char* const kNames[] = {
    "牛奶",
    "伊利金典有机纯牛奶礼盒装",
    "伊利金典有机纯牛奶礼盒装每盒二百五十毫升共十二盒家庭分享装",
};

// The lowest channel decides, so a saturated colour counts as ink (pure red has a minimum of 0)
// while the light grey of smoothed edges does not.
bool isInk(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 140; }

// Runs of columns holding ink inside `box` (one per glyph of a price).
struct Blob { int left, right, top, bottom; };
// Scans column by column, so blobs come out from left to right and a single blank column parts two
// of them. Ink in columns 10 to 14 and 16 to 20 gives two blobs; if column 15 held ink as well,
// there would be one. A box without ink gives an empty list.
std::vector<Blob> blobsIn(const QImage& image, const QRect& box)
{
    std::vector<Blob> blobs;
    bool open = false;
    for (int x = box.left(); x <= box.right() + 1; ++x) {
        int top = INT_MAX, bottom = -1;
        if (x <= box.right())
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (isInk(image.pixel(x, y))) { top = std::min(top, y); bottom = y; }
        if (bottom >= 0) {
            if (!open) blobs.push_back({x, x, top, bottom});
            Blob& b = blobs.back();
            b.right = x;
            b.top = std::min(b.top, top);
            b.bottom = std::max(b.bottom, bottom);
            open = true;
        } else {
            open = false;
        }
    }
    return blobs;
}

// Text cut at its box's edge leaves ink on the edge's first column: on the
// left for right-aligned text, on the right for left-aligned, both for centred.
void expectNotCut(const std::vector<Blob>& ink, const QRect& box, int alignment)
{
    // Stops here on an empty list, since front() and back() below need at least one blob.
    ASSERT_FALSE(ink.empty());
    // Alignment 0 is left and 1 is right; any other value gets both checks. The comparison is
    // strict, so at least one blank column must remain between the ink and the edge.
    if (alignment != 0) EXPECT_GT(ink.front().left, box.left()) << "cut at the left";
    if (alignment != 1) EXPECT_LT(ink.back().right, box.right()) << "cut at the right";
}

// Tests pick a layout with load(), change cells through setItem, and then measure either the
// fitted text or a rendered picture. The view is replaced by each load, so layout objects obtained
// earlier must not be used after it.
class DemoLabelPicture : public ::testing::Test {
protected:
    void load(const QString& file)
    {
        // The logo is copied along with the layout because render() gives this directory as the
        // layout's own. QFile::copy refuses to overwrite, and the logo is already there from the
        // second load on, hence the removal first.
        for (const QString& name : {file, QStringLiteral("shop_logo.png")}) {
            QFile::remove(m_dir.filePath(name));
            ASSERT_TRUE(QFile::copy(QStringLiteral(TIVOMA_SOURCE_DIR "/demo/psr/") + name, m_dir.filePath(name)));
        }
        view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
        view->setDataObject(m_dir.filePath(file));
        ASSERT_EQ(view->lastError(), QString());
        ASSERT_EQ(view->importString(QStringLiteral("1\t牛奶\t250ml\t盒\t内蒙古\t一级\t1\t1\t6901234567892\t1\t1\t李明\tYL0001\t乳品\t")), 1)
            << view->lastError().toStdString();
    }

    const Layout& layout() const { return *view->viewWidget()->layout(); }
    const LayoutObject& object(const char* name) const
    {
        const LayoutObject* o = layout().findObject(QString::fromLatin1(name));
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    QRect boxOf(const LayoutObject& o) const { return map().mapRect(o.x, o.y, o.width, o.height).toRect(); }
    static DeviceMap map() { return DeviceMap::forDpi(kDpi, kDpi); }

    // How an object sets `text` into its box at 300 dpi.
    FittedText fitted300(const LayoutObject& o, const QString& text) const
    {
        // Nothing is drawn on this image: it only lends its density to the text measurement, 300 /
        // 0.0254 = 11811 dots per metre.
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(int(kDpi / 0.0254));
        probe.setDotsPerMeterY(int(kDpi / 0.0254));
        return fitText(text, layoutFont(o.font.face, o.font.height, o.font.weight, false, false, kDpi),
                       QSizeF(boxOf(o).size()), o.shrinkToFit, &probe);
    }

    // The label at 300 dpi: all of it, or one object alone.
    QImage render(const LayoutObject* only = nullptr) const
    {
        const int height = layout().bandHeight[1];
        // int() cuts off a fractional height, so one more pixel row keeps the band's bottom inside
        // the picture.
        QImage image(int(2000 * map().sx), int(height * map().sy) + 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kDpi / 0.0254));
        image.setDotsPerMeterY(int(kDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        // A new cache for each picture keeps values computed before a setItem from showing up in a
        // later one.
        ComputeCache cache;
        ReportPainter report(layout(), view->viewWidget()->store(), cache);
        PaintOptions options;
        options.screen = false;
        options.map = map();
        options.layoutDir = m_dir.path();
        const PlacedBand band{Band::Detail, 1, 0, 0, 2000, height};
        if (only) report.paintObject(painter, *only, band, options);
        else report.paintBand(painter, band, options);
        return image;
    }

    // Declared before the view so that it is destroyed after it, and the files outlast the view
    // that loaded them.
    QTemporaryDir m_dir;
    std::unique_ptr<pf::ReportView> view;
};

TEST_F(DemoLabelPicture, EveryPriceShowsAllItsDigitsBesideItsSign)
{
    for (const DemoLabel& label : kLabels) {
        SCOPED_TRACE(label.file);
        load(QString::fromLatin1(label.file));
        const LayoutObject& frame = object("r_frame");
        for (const char* price : kPrices) {
            SCOPED_TRACE(price);
            for (const char* column : {"s6", "s7", "s9", "s10"})
                view->setItem(1, QString::fromLatin1(column), QString::fromLatin1(price));
            view->setItem(1, QStringLiteral("s1"), QString::fromUtf8(kNames[2]));
            for (const LayoutObject& o : layout().objects) {
                if (!o.format.startsWith(u'¥')) continue;
                SCOPED_TRACE(o.name.toStdString());
                const QString shown = QStringLiteral("¥") + QString::fromLatin1(price);
                EXPECT_EQ(view->describe(QStringLiteral("evaluate('lookupdisplay(%1)', 1)").arg(o.name)), shown);
                EXPECT_TRUE(QRect(frame.x, frame.y, frame.width, frame.height)
                                .contains(QRect(o.x, o.y, o.width, o.height)));
                const QRect box = boxOf(o);
                const QImage alone = render(&o);
                const std::vector<Blob> glyphs = blobsIn(alone, box);
                // One separate glyph per character: nothing cut away, nothing run together.
                ASSERT_EQ(int(glyphs.size()), int(shown.size()));
                expectNotCut(glyphs, box, o.alignment);
                // The checks above hold for each price on the label; readable size and freedom
                // from other ink are asked only of the one the customer pays.
                if (o.name != QLatin1String(label.price)) continue;
                // Index 0 is the currency sign, so 1 is the first digit; the glyph count checked
                // above makes sure that it exists.
                const Blob& digit = glyphs[1];
                EXPECT_GE((digit.bottom - digit.top + 1) * kMmPerPixel, kReadableDigitMm);
                // No other object draws into the price.
                for (const LayoutObject& other : layout().objects) {
                    // A rectangle may enclose the price, as r_frame does, so its ink is not held
                    // against it.
                    if (&other == &o || other.kind == ObjectKind::Rectangle) continue;
                    const QImage intruder = render(&other);
                    int ink = 0;
                    for (int y = box.top(); y <= box.bottom(); ++y)
                        for (int x = box.left(); x <= box.right(); ++x) ink += isInk(intruder.pixel(x, y));
                    EXPECT_EQ(ink, 0) << other.name.toStdString();
                }
            }
        }
    }
}

TEST_F(DemoLabelPicture, LongNamesAreShownWhole)
{
    for (const DemoLabel& label : kLabels) {
        SCOPED_TRACE(label.file);
        load(QString::fromLatin1(label.file));
        const LayoutObject& o = object("s1");
        const QRect box = boxOf(o);
        for (const char* name : kNames) {
            const QString text = QString::fromUtf8(name);
            SCOPED_TRACE(text.size());
            view->setItem(1, QStringLiteral("s1"), text);
            const FittedText fitted = fitted300(o, text);
            // The lines joined without a separator must give back the whole name: wrapping may
            // split it, but a dropped character or an added ellipsis shows as a difference.
            EXPECT_EQ(fitted.lines.join(QString()), text) << "left out: " << fitted.lines.join(u'|').toStdString();
            EXPECT_LE(fitted.lines.size(), 2);
            // The picture agrees: no glyph touches the edges of the box.
            const QImage alone = render(&o);
            expectNotCut(blobsIn(alone, box), box, o.alignment);
        }
    }
}

TEST_F(DemoLabelPicture, CaptionsAreShownWhole)
{
    for (const DemoLabel& label : kLabels) {
        SCOPED_TRACE(label.file);
        load(QString::fromLatin1(label.file));
        for (const LayoutObject& o : layout().objects) {
            if (o.kind != ObjectKind::Text) continue;
            const FittedText fitted = fitted300(o, o.text);
            EXPECT_EQ(fitted.lines.join(QString()), o.text) << o.name.toStdString();
        }
    }
}

TEST_F(DemoLabelPicture, BarcodeIsLargeEnoughWithClearQuietZonesAndScans)
{
    for (const DemoLabel& label : kLabels) {
        SCOPED_TRACE(label.file);
        load(QString::fromLatin1(label.file));
        const LayoutObject& o = object("s8");
        const QRect box = boxOf(o);
        // Layout widths count 3072 / 7, about 438.9, to the inch: a box 600 units wide is 600 /
        // 438.9 * 25.4 = 34.7 mm.
        const double boxMm = o.width / (3072.0 / 7.0) * 25.4;
        EXPECT_GE(boxMm / kEan13WidthModules, 0.8 * kEan13NominalModuleMm);

        // The bars, measured in the picture: 95 modules from the first to the last.
        const QImage full = render();
        // The bars run from top to bottom, so one pixel row crosses them all; a quarter of the way
        // down keeps away from the lower part of the box, where an EAN-13 symbol usually carries
        // its digits.
        const int row = box.top() + box.height() / 4;
        int first = -1, last = -1;
        for (int x = box.left(); x <= box.right(); ++x)
            if (isInk(full.pixel(x, row))) { if (first < 0) first = x; last = x; }
        ASSERT_GT(last, first);
        // Both end columns count, hence the + 1. Bars from column 100 to 384 span 285 pixels,
        // which makes a module 3 pixels or 0.254 mm; the quiet zones checked are then columns 67
        // to 99 and 385 to 405.
        const double module = double(last - first + 1) / 95;
        EXPECT_GE(module * kMmPerPixel, 0.8 * kEan13NominalModuleMm);
        // Quiet zones of 11 modules on the left and 7 on the right stay blank.
        for (int x = int(first - 11 * module); x < first; ++x) EXPECT_FALSE(isInk(full.pixel(x, row))) << x;
        for (int x = last + 1; x <= int(last + 7 * module); ++x) EXPECT_FALSE(isInk(full.pixel(x, row))) << x;

        const QString png = m_dir.filePath(QStringLiteral("label.png"));
        ASSERT_TRUE(full.save(png));
        EXPECT_EQ(test::scanBarcodes(png), "EAN-13:6901234567892");
    }
}

// A product without a reduced price shows its retail price as the current one.
class ReducedPriceLabel : public test::ShopFixture {};

TEST_F(ReducedPriceLabel, WithoutAReducedPriceTheRetailPriceShows)
{
    test::Product plain;
    plain.id = 900;
    plain.name = QStringLiteral("可口可乐");
    plain.price = 3.5;
    insertProduct(plain);
    test::Product reduced = plain;
    reduced.id = 901;
    reduced.reducedPrice = 2.8;
    insertProduct(reduced);
    for (const char* file : {"d105.psr", "d106.psr", "d112.psr"}) {
        SCOPED_TRACE(file);
        pf::ReportView view(nullptr, QStringLiteral("dw_1"));
        view.setDataObject(shopPath(QStringLiteral("psr/") + QString::fromLatin1(file)));
        ASSERT_EQ(view.setTransObject(sqlca), 1);
        const QString current = QStringLiteral("evaluate('lookupdisplay(s10)', 1)");
        ASSERT_EQ(view.retrieve(QVariant(900)), 1);
        EXPECT_EQ(view.describe(current), QStringLiteral("¥3.50"));
        // The expression reads row 1 of the same view, so the second product's row has to take the
        // place of the first one's.
        ASSERT_EQ(view.retrieve(QVariant(901)), 1);
        EXPECT_EQ(view.describe(current), QStringLiteral("¥2.80"));
    }
}

} // namespace
