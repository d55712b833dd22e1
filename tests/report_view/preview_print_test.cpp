// Preview shows the pages as printed (with rulers when asked); print sends
// every page through the same painter to the application's printer, here a
// PDF file read back with pdftotext, pdftoppm and zbarimg.
#include "view_fixture.h"
#include "support/print_server_choice.h"

#include "platform/core/units.h"
#include "platform/print/report_print.h"
#include "platform/runtime/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include "support/pdf_reader.h"

#include <QScrollBar>

namespace viewtest {
namespace {

class PreviewPrint : public ViewTest {
protected:
    void SetUp() override
    {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(path("red.png")));
        load("label.psr", "1\t苹果汁\t690123456789");
    }

    // The paper pixel of a layout point of the first label (units from the
    // paper's corner include the layout's margins 110, 96).
    static QPoint paperPixel(int x, int y, int dpi)
    {
        return QPoint(int((110 + x) * dpi / 438.857), int((96 + y) * dpi / 384.0));
    }

    // Dark-pixel centre of a layout box on the page, relative to the box's
    // centre, in fractions of its size; and the share of ink in its top half.
    struct Ink { double dx = 0; double topShare = 0; int count = 0; };
    static bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
    static bool isWhite(const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }

    static Ink inkIn(const QImage& page, int x, int y, int w, int h, int dpi)
    {
        const QPoint a = paperPixel(x, y, dpi), b = paperPixel(x + w, y + h, dpi);
        Ink ink;
        double sx = 0;
        int top = 0;
        for (int py = a.y(); py < b.y(); ++py)
            for (int px = a.x(); px < b.x(); ++px)
                if (qGray(page.pixel(px, py)) < 128) {
                    ++ink.count;
                    sx += px;
                    if (py < (a.y() + b.y()) / 2) ++top;
                }
        if (ink.count) {
            ink.dx = (sx / ink.count - (a.x() + b.x()) / 2.0) / (b.x() - a.x());
            ink.topShare = double(top) / ink.count;
        }
        return ink;
    }
};

TEST_F(PreviewPrint, PreviewOnAndOffWithRulers)
{
    QImage shot = widget()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white)) << "the editing view";

    ASSERT_EQ(view->modify("datawindow.print.preview= yes"), "");
    EXPECT_TRUE(widget()->previewMode());
    shot = widget()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128)) << "pages on a grey desk";
    EXPECT_GT(widget()->verticalScrollBar()->maximum(), 0) << "a whole A4 page does not fit";

    ASSERT_EQ(view->modify("datawindow.print.preview.Rulers= yes"), "");
    shot = widget()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(240, 240, 240)) << "the ruler";

    // p_1 shows in the preview where it prints: on the page, right of the margin.
    ASSERT_EQ(view->modify("datawindow.print.preview.Rulers= no"), "");
    shot = widget()->viewport()->grab().toImage();
    const QPoint p = QPoint(12, 12) + QPoint(pf::units::toPixelsX(110 + 1100), pf::units::toPixelsY(96 + 120));
    EXPECT_EQ(shot.pixelColor(p), QColor(Qt::red));

    ASSERT_EQ(view->modify("datawindow.print.preview= no"), "");
    EXPECT_FALSE(widget()->previewMode());
    shot = widget()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(PreviewPrint, PrintedPdfHoldsTheTextAndThePicture)
{
    const QString pdf = path("label.pdf");
    ASSERT_EQ(printTo(pdf), 1) << view->lastError().toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("苹果汁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("价格标签"))) << text.toStdString();

    const QImage page = pdfImage(pdf, 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(isRed(page.pixelColor(paperPixel(1100, 120, 100))));

    // Hidden, the picture does not print.
    ASSERT_EQ(view->modify("p_1.visible= 0"), "");
    ASSERT_EQ(printTo(pdf), 1);
    EXPECT_TRUE(isWhite(pdfImage(pdf, 100).pixelColor(paperPixel(1100, 120, 100))));
}

TEST_F(PreviewPrint, RotatedTextPrintsUpsideDown)
{
    const QString pdf = path("turn.pdf");
    ASSERT_EQ(printTo(pdf), 1);
    const Ink upright = inkIn(pdfImage(pdf, 150), 50, 350, 900, 160, 150);
    ASSERT_EQ(view->modify("t_turn.font.Escapement = \"1800\""), "");
    ASSERT_EQ(printTo(pdf), 1);
    const Ink turned = inkIn(pdfImage(pdf, 150), 50, 350, 900, 160, 150);
    ASSERT_GT(upright.count, 50);
    ASSERT_GT(turned.count, 50);
    // "TTTT" left-aligned with its bars on top; turned: on the right, bars below.
    EXPECT_LT(upright.dx, -0.2);
    EXPECT_GT(turned.dx, 0.2);
    EXPECT_GT(upright.topShare, 0.55);
    EXPECT_LT(turned.topShare, 0.45);
}

TEST_F(PreviewPrint, BarcodeFaceDecodesToItsDigits)
{
    const QString pdf = path("barcode.pdf");
    ASSERT_EQ(printTo(pdf), 1);
    pdfImage(pdf, 300).save(path("barcode.png"));
    EXPECT_EQ(test::scanBarcodes(path("barcode.png")), "EAN-13:6901234567892");
}

TEST_F(PreviewPrint, BarcodeFaceWithOtherTextPrintsTheText)
{
    ASSERT_EQ(view->setItem(1, "s8", QStringLiteral("12345")), 1);
    const QString pdf = path("plain.pdf");
    ASSERT_EQ(printTo(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("12345")));
}

TEST_F(PreviewPrint, EveryRowPrintsAndAFailedJobSaysWhy)
{
    QString rows;
    for (int i = 1; i <= 7; ++i) rows += QStringLiteral("%1\t商品%1\t690123456789\n").arg(i + 1);
    ASSERT_EQ(view->importString(rows), 7);
    const QString pdf = path("all.pdf");
    ASSERT_EQ(printTo(pdf), 1);
    const QString text = pdfText(pdf);
    for (int i = 2; i <= 8; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("商品%1").arg(i))) << i;

    EXPECT_EQ(printTo(QStringLiteral("/nonexistent-folder/x.pdf")), -1);
    EXPECT_FALSE(view->lastError().isEmpty());
}

TEST_F(PreviewPrint, NoPrinterInstalledSaysSo)
{
    load("label.psr", "1\t苹果汁\t690123456789");
    // A machine without any printer: no print server answers.
    const test::PrintServerChoice noServer(path("no-print-server"));
    QPrinter none;
    ASSERT_EQ(none.outputFormat(), QPrinter::PdfFormat) << "what a printer falls back to";
    none.setOutputFileName(QString());
    const pf::print::PrintResult result = pf::print::printReport(
        *widget()->layout(), widget()->store(), widget()->layoutDir(), none, nullptr, false, nullptr);
    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.error, QStringLiteral("打印失败：没有可用的打印机。"));
    // A printer chosen afterwards (as the paper setup does) is taken.
    const QString pdf = path("chosen.pdf");
    none.setOutputFileName(pdf);
    EXPECT_EQ(none.outputFileName(), pdf);
    EXPECT_EQ(pf::print::printReport(*widget()->layout(), widget()->store(), widget()->layoutDir(),
                                      none, nullptr, false, nullptr).code, 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("苹果汁")));
}

TEST_F(PreviewPrint, CancelInTheDialogEndsTheJobWithoutAnError)
{
    QString rows;
    for (int i = 2; i <= 40; ++i) rows += QStringLiteral("%1\t商品%1\t690123456789\n").arg(i);
    ASSERT_GT(view->importString(rows), 0);
    // The user presses Cancel as soon as the dialog shows.
    QTimer press;
    int pressed = 0;
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                dialog->cancel();
                ++pressed;
            }
    });
    press.start(0);
    pf::setPrintToPdf(path("cancel.pdf"));
    const auto result = pf::print::printReport(*view->layout(), view->data(), m_dir.path(),
                                                pf::printer(), nullptr, true, nullptr, 0);
    pf::setPrintToPdf(QString());
    // The user pressed once; the next job (slow under load) is not cancelled too.
    press.stop();
    EXPECT_GT(pressed, 0);
    EXPECT_EQ(result.code, -1);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.error, QString());
    // The printer is left as it was, ready for the next job.
    EXPECT_EQ(printTo(path("after.pdf")), 1);
    EXPECT_GT(QFileInfo(path("after.pdf")).size(), 0);
}

TEST_F(PreviewPrint, GridPrintsItsHeaderRowsAndPageNumbers)
{
    load("grid.psr", "1\t苹果汁\t1L\n2\t橙汁\t2L");
    const QString pdf = path("grid.pdf");
    ASSERT_EQ(printTo(pdf), 1) << view->lastError().toStdString();
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"流水号", "品名", "苹果汁", "橙汁", "2L", "第1页 共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
}

TEST_F(PreviewPrint, SelectionShowsOnScreenOnly)
{
    view->selectRow(1, true);
    const QImage shot = widget()->viewport()->grab().toImage();
    const QPoint empty(pf::units::toPixelsX(1500), pf::units::toPixelsY(900));
    EXPECT_NE(shot.pixelColor(empty), QColor(Qt::white));
    const QString pdf = path("selected.pdf");
    ASSERT_EQ(printTo(pdf), 1);
    EXPECT_TRUE(isWhite(pdfImage(pdf, 100).pixelColor(paperPixel(1500, 900, 100))));
}

} // namespace
} // namespace viewtest
