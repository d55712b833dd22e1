#pragma once
// A label sheet layout of the demo shop loaded into a report view the way a
// column-label window loads it (data object, sqlca, one product id), printed
// to a PDF file and read back: words with their places, the page as a
// picture, barcodes scanned from it.
#include "platform/report/view/report_view.h"
#include "shop_fixture.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace test {

// One sheet layout and what it promises.
struct SheetCase {
    const char* key;    // layout key in psr/report.ini
    int across;         // labels side by side
    bool landscape;
};
const std::vector<SheetCase>& sheetCases();

// A word of the printed text and its box on the page, in points.
struct PdfWord {
    QString text;
    QRectF box;
};

class SheetTest : public ShopFixture, public ::testing::WithParamInterface<SheetCase> {
public:
    // The bounding box of the dark pixels inside `area` of `image`.
    static QRect inkIn(const QImage& image, const QRect& area);

protected:
    void TearDown() override;

    // Load the case's layout and retrieve from `fromId` on.
    void openSheet(qint64 fromId);
    // Print every page to <name>.pdf in the shop folder; the file's path.
    QString print(const QString& name);

    // Where the label of `row` (1-based) lies on its page, in layout units
    // from the paper's corner; and an object's box inside that label.
    QRectF labelCell(long row) const;
    QRectF objectBox(const QString& object, long row) const;
    // Layout units from the paper's corner to pixels at `dpi` (or points at 72).
    static QRectF toDevice(const QRectF& units, double dpi);

    // The words on the first page (pdftotext -bbox).
    static std::vector<PdfWord> firstPageWords(const QString& pdf);
    // The first page as a picture at `dpi`, saved as <pdf>.png.
    static QImage firstPage(const QString& pdf, int dpi);
    // The symbols zbarimg reads in an image file, one per line.
    static QStringList scan(const QString& png);

    QString layoutPath() const;
    std::unique_ptr<pf::ReportView> view;
};

} // namespace test
