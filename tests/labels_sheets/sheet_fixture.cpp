/*
 * Loads a sheet layout into a report view, prints it to a PDF and measures the result. A test
 * calls openSheet first, since print and the geometry methods all work on the view it creates.
 * labelCell and objectBox compute expected places from the layout's own attributes, in layout
 * units; toDevice turns these into pixels or points, to be compared with what firstPageWords,
 * firstPage, inkIn and scan find in the output. The PDF target is application-wide, so print sets
 * it for one call and clears it again.
 */
#include "sheet_fixture.h"

#include "app/globals.h"
#include "platform/runtime/application.h"
#include "support/pdf_reader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

namespace test {

namespace {

// Layout units differ by axis: 3072 units across are 7 inches, while 384 units down are one inch.
// Widths and heights therefore can't share a factor.
constexpr double kUnitsPerInchX = 3072.0 / 7.0;
constexpr double kUnitsPerInchY = 384.0;

QString run(const QString& program, const QStringList& arguments)
{
    // A program that does not start or runs over 60 seconds yields an empty string, as one without
    // output does; the exit code is not looked at.
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

const std::vector<SheetCase>& sheetCases()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid for test registration.
    static const std::vector<SheetCase> all = {
        {"d107", 1, false}, {"d108", 2, false}, {"d109", 3, false},
        {"d110", 4, false}, {"d111", 4, true},
    };
    return all;
}

void SheetTest::TearDown()
{
    // The view works on sqlca, so it is destroyed before the base class tears down the shop.
    view.reset();
    pf::setPrintToPdf(QString());
    ShopFixture::TearDown();
}

QString SheetTest::layoutPath() const
{
    // The file named under the key, as the windows' layout lookup reads it.
    QSettings ini(shopPath(QStringLiteral("psr/report.ini")), QSettings::IniFormat);
    const QString file = ini.value(QStringLiteral("report/") + QString::fromLatin1(GetParam().key)).toString();
    // An unknown key stays empty instead of becoming the path of the psr folder, so openSheet can
    // stop with a clear message.
    return file.isEmpty() ? QString() : shopPath(QStringLiteral("psr/") + file);
}

void SheetTest::openSheet(qint64 fromId)
{
    const QString path = layoutPath();
    ASSERT_FALSE(path.isEmpty()) << "no layout file under " << GetParam().key;
    view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
    // The order matters: the layout is loaded first, then given its connection, then filled. Each
    // step is asserted, and no rows counts as a failure too.
    view->setDataObject(path);
    ASSERT_EQ(view->lastError(), QString());
    ASSERT_EQ(view->setTransObject(sqlca), 1);
    ASSERT_GT(view->retrieve(QVariant(fromId)), 0) << view->lastError().toStdString();
}

QString SheetTest::print(const QString& name)
{
    const QString pdf = shopPath(name + QStringLiteral(".pdf"));
    pf::setPrintToPdf(pdf);
    // An EXPECT lets the function go on after a failed print, so the PDF target is still cleared
    // and the path returned.
    EXPECT_EQ(view->print(false), 1) << view->lastError().toStdString();
    pf::setPrintToPdf(QString());
    return pdf;
}

QRectF SheetTest::labelCell(long row) const
{
    auto number = [this](const char* attribute) { return view->describe(QString::fromLatin1(attribute)).toInt(); };
    const int across = number("datawindow.label.across");
    const int strideX = number("datawindow.label.width") + number("datawindow.label.gap.x");
    const int strideY = number("datawindow.detail.height") + number("datawindow.label.gap.y");
    const long index = row - 1;
    return QRectF(number("datawindow.print.margin.left") + double(index % across) * strideX,
                  number("datawindow.print.margin.top") + double(index / across) * strideY,
                  number("datawindow.label.width"), number("datawindow.detail.height"));
}

QRectF SheetTest::objectBox(const QString& object, long row) const
{
    // Attributes are asked for as "s8.x"; an object's position counts from its label's corner, so
    // the cell's corner is added.
    auto number = [&](const char* attribute) { return view->describe(object + u'.' + QLatin1String(attribute)).toInt(); };
    const QRectF cell = labelCell(row);
    return QRectF(cell.x() + number("x"), cell.y() + number("y"), number("width"), number("height"));
}

QRectF SheetTest::toDevice(const QRectF& units, double dpi)
{
    // At 300 dpi, 3072 units across become 2100 pixels and 384 units down become 300.
    return QRectF(units.x() * dpi / kUnitsPerInchX, units.y() * dpi / kUnitsPerInchY,
                  units.width() * dpi / kUnitsPerInchX, units.height() * dpi / kUnitsPerInchY);
}

std::vector<PdfWord> SheetTest::firstPageWords(const QString& pdf)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Each match gives the box's two corners and the word; the expression is compiled once for all
    // calls.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        // Fonts may map ideographs to look-alike radicals; NFKC folds them back.
        words.push_back({m.captured(5).normalized(QString::NormalizationForm_KC), QRectF(a, b)});
    }
    return words;
}

QImage SheetTest::firstPage(const QString& pdf, int dpi)
{
    return pdfFirstPage(pdf, dpi, pdf);
}

QRect SheetTest::inkIn(const QImage& image, const QRect& area)
{
    QRect ink;
    // Clipped to the picture, so an area reaching over the edge reads no pixel outside it. Without
    // dark pixels the result is a null rectangle.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
    return ink;
}

QStringList SheetTest::scan(const QString& png)
{
    // Empty parts are dropped, so the output's closing line break adds no extra symbol to the
    // list.
    return scanBarcodes(png, true).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace test
