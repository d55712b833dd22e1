// The column-label open and commands: row number and band height at open,
// the pick that measures a line, line width, text filter, band height and
// select all / none.
#include "column_fixture.h"

#include "catalogue/main01.h"
#include "labels/column/column_commands.h"
#include "pdf_reader.h"
#include "support/mouse.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "platform/runtime/application.h"
#include "platform/runtime/message.h"

#include <QImage>

namespace test {
namespace {

using ColumnCommands = ColumnTest;

QString describe(ColumnLabelWindow* w, const QString& e) { return w->dw_1->describe(e); }

// A point of the sheet's rows where no object lies; null when none is in view.
QPoint emptyBandPoint(const pf::report::ViewWidget& view)
{
    // The scan goes left to right, then down, in steps of 7 pixels, and stops at the first hit. It
    // starts at 5, so a point it finds can never be (0, 0), which is what QPoint calls null.
    for (int y = 5; y < view.viewport()->height(); y += 7)
        for (int x = 5; x < view.viewport()->width(); x += 7) {
            const pf::report::ViewWidget::PointInfo info = view.infoAt(QPoint(x, y));
            // Both conditions are needed: a negative index means no object lies here, and a row
            // above 0 keeps out the parts of the view that belong to no row.
            if (info.objectIndex < 0 && info.row > 0) return QPoint(x, y);
        }
    return {};
}

TEST_F(ColumnCommands, OpenKeepsTheProductRowNumberAndTheLayoutsBandHeight)
{
    // The grid stands on row 3 before the open, while the parameter below is 40000. The two
    // numbers are far apart, so a window that mixed up row and product id would show it.
    main01->dw_1->scrollToRow(3);
    ColumnLabelWindow* w = open(QStringLiteral("w_109"), QStringLiteral("40000"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_1->text(), QStringLiteral("40000"));
    EXPECT_EQ(w->productId(), 40000);
    EXPECT_EQ(w->st_2->text(), QStringLiteral("3"));   // a place in the grid, not an id
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("3"));
    EXPECT_EQ(w->sle_3->text(), QStringLiteral("800")); // the layout's, not the designed 550
    ASSERT_GE(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemInteger(1, QStringLiteral("id")), 40000);

    // A parameter that is no whole number reads no rows.
    for (const char* parm : {"abc", "", "12abc"}) {
        SCOPED_TRACE(parm);
        ColumnLabelWindow* g = open(QStringLiteral("w_108"), QString::fromLatin1(parm));
        EXPECT_EQ(g->dw_1->rowCount(), 0);
        EXPECT_EQ(g->productId(), std::nullopt);
        // The same w_108 pointer serves every parameter, so each window is closed before the next
        // open.
        pf::close(g);
        pump();
    }
}

TEST_F(ColumnCommands, AMissingLayoutKeyLeavesAnEmptySheetAndTheDesignedBandHeight)
{
    // This replaces the ini that SetUp wrote, after the program has started. The test therefore
    // relies on the layout key being looked up when the window opens.
    writeReportIni(QStringLiteral("[report]\ndmain01=main01.psr\n"));
    for (const char* key : {"w_107", "w_111"}) {
        SCOPED_TRACE(key);
        ColumnLabelWindow* w = open(QString::fromLatin1(key));
        ASSERT_TRUE(w && w->isOpen());
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        // With no layout to supply a height, the box keeps the value the window was built with,
        // which differs between these two windows.
        EXPECT_EQ(w->sle_3->text(), QLatin1String(key) == "w_107" ? "700" : "550");
        EXPECT_EQ(w->st_1->text(), QStringLiteral("1"));
        pf::close(w);
        pump();
    }
}

TEST_F(ColumnCommands, PickMeasuresTheLineAndLineWidthMovesItsSecondEnd)
{
    ColumnLabelWindow* w = open(QStringLiteral("w_110"));
    struct Pick {
        const char* what;
        int x1, x2;          // set on l_1 before the pick (line cases)
        const char* object;
        const char* width;   // sle_4 after the pick
    };
    // The width is x2 - x1 with its sign kept: 600 - 100 = 500, 100 - 600 = -500. The widest pair
    // gives 32767 + 32768 = 65535, which does not fit a signed 16-bit number. The last two cases
    // leave the line at 100 and 600, so their 0 shows that the ends of a line not picked are not
    // used.
    const Pick picks[] = {
        {"a line", 100, 600, "l_1", "500"},
        {"drawn right to left", 600, 100, "l_1", "-500"},
        {"vertical", 300, 300, "l_1", "0"},
        {"the ends of the range", -32768, 32767, "l_1", "65535"},
        {"a column is no line", 100, 600, "s1", "0"},
        {"a text is no line", 100, 600, "t_1", "0"},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.what);
        // An empty answer from modify means the change was accepted.
        ASSERT_EQ(w->dw_1->modify(QStringLiteral("l_1.x1=%1").arg(p.x1)), QString());
        ASSERT_EQ(w->dw_1->modify(QStringLiteral("l_1.x2=%1").arg(p.x2)), QString());
        labels::pickWithLineWidth(*w, QString::fromLatin1(p.object));
        EXPECT_EQ(w->sle_1->text(), QString::fromLatin1(p.object));
        EXPECT_EQ(w->sle_4->text(), QString::fromLatin1(p.width));
    }
    // A double-click on empty band area is a pick like any other: the name the
    // view gives there, both ends asked with it, a typed width replaced by 0.
    labels::pickWithLineWidth(*w, QStringLiteral("l_1"));
    // The pick must first leave a value other than 0 here, or the zeros expected after the
    // double-click would prove nothing.
    ASSERT_EQ(w->kd1, 100);
    w->sle_4->setText(QStringLiteral("250"));
    pf::report::ViewWidget* view = w->dw_1->viewWidget();
    // The window is made large enough for some empty band area to come into view.
    w->qwidget()->resize(1200, 800);
    pump();
    const QPoint empty = emptyBandPoint(*view);
    ASSERT_FALSE(empty.isNull()) << "no empty band area in view";
    doubleClickLeft(view->viewport(), empty);
    pump();
    EXPECT_EQ(w->sle_1->text(), view->infoAt(empty).name);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("detail"));
    EXPECT_EQ(w->kd2, 0);
    EXPECT_EQ(w->kd1, 0);
    EXPECT_EQ(w->sle_4->text(), QStringLiteral("0"));

    struct Width {
        const char* typed;
        const char* x2;      // l_1.x2 afterwards (x1 is 100, x2 600 at the pick)
        bool message;
    };
    // An accepted width puts x2 at x1 plus the number: 100 + 250 = 350, 100 - 200 = -100. Blanks
    // around the number and full-width digits are accepted. 40000 is refused although it is a
    // whole number; it lies above 32767, the upper end used in the picks.
    const Width widths[] = {
        {"250", "350", false},  {" -200 ", "-100", false}, {"２５０", "350", false},
        {"", "600", true},      {"abc", "600", true},      {"2.5", "600", true},
        {"40000", "600", true},
    };
    for (const Width& c : widths) {
        SCOPED_TRACE(c.typed);
        // The click of the round before may have moved x2, so both ends are put back. The pick has
        // to come before the typing, because it writes its own width into sle_4.
        w->dw_1->modify(QStringLiteral("l_1.x1=100"));
        w->dw_1->modify(QStringLiteral("l_1.x2=600"));
        labels::pickWithLineWidth(*w, QStringLiteral("l_1"));
        w->sle_4->setText(QString::fromUtf8(c.typed));
        dialogs().messages.clear();
        w->controlNamed<pf::CommandButton>(QStringLiteral("cb_8"))->click();
        EXPECT_EQ(describe(w, QStringLiteral("l_1.x2")), QString::fromLatin1(c.x2));
        EXPECT_EQ(describe(w, QStringLiteral("l_1.x1")), QStringLiteral("100"));
        EXPECT_EQ(dialogs().messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(w->sle_4->text(), QString::fromUtf8(c.typed)); // the box is left as typed
    }

    // Nothing picked that names one object: nothing changes, the user is told.
    w->sle_1->setText(QString());
    w->sle_4->setText(QStringLiteral("50"));
    dialogs().messages.clear();
    w->controlNamed<pf::CommandButton>(QStringLiteral("cb_8"))->click();
    EXPECT_EQ(describe(w, QStringLiteral("l_1.x2")), QStringLiteral("600"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("提示信息"));
}

TEST_F(ColumnCommands, TextFilterTakesTheTextLiterallyAndReadsTheWindowsOwnProduct)
{
    // The expected lists name every row shown, so only the products inserted here may exist.
    clearProducts();
    // The quote and the tilde are here because a filter expression could read them as its own
    // syntax. A null s13 stands for a product without a category.
    const struct { qint64 id; const char* s13; } rows[] = {
        {1, "A1 饮料"}, {2, "xA1"}, {3, " A1"}, {4, "it's"}, {5, "a~b"}, {6, nullptr}, {7, "零食"}};
    for (const auto& r : rows) {
        Product p;
        p.id = r.id;
        p.name = QStringLiteral("商品%1").arg(r.id);
        if (r.s13)
            p.category = QString::fromUtf8(r.s13);
        else
            p.category.reset();
        insertProduct(p);
    }
    ColumnLabelWindow* w = open(QStringLiteral("w_107"), QStringLiteral("1"));
    ASSERT_EQ(w->dw_1->rowCount(), 7);

    struct Case {
        const char* typed;
        QList<qint64> shown;
    };
    // The text matches anywhere in the category, blanks included: "A1" finds 1, 2 and 3, but " A1"
    // only 3. Product 6 has no category and appears only when the box is empty. All cases run on
    // one window, so each filter must replace the one before; the empty one after " A1" brings
    // back all seven rows.
    const Case cases[] = {
        {"A1", {1, 2, 3}},  {" A1", {3}},    {"", {1, 2, 3, 4, 5, 6, 7}},
        {"'", {4}},         {"it's", {4}},   {"~", {5}},
        {"a~b", {5}},       {"没有", {}},    {" ", {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Another search in the catalogue does not change whose sheet this is.
        pf::message().stringParm = QStringLiteral("饮料");
        main01->triggerEvent(QStringLiteral("ue_search01"));
        w->sle_tt4->setText(QString::fromUtf8(c.typed));
        w->controlNamed<pf::CommandButton>(QStringLiteral("cb_9"))->click();
        QList<qint64> shown;
        // Rows count from 1. A null id would enter the list as -1 and fail the comparison instead
        // of going unnoticed.
        for (long row = 1; row <= w->dw_1->rowCount(); ++row)
            shown << w->dw_1->getItemInteger(row, QStringLiteral("id")).value_or(-1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(w->sle_tt4->text(), QString::fromUtf8(c.typed));
    }
}

TEST_F(ColumnCommands, BandHeightTakesAWholeNumberAndTheFontChoiceChangesNothing)
{
    ColumnLabelWindow* w = open(QStringLiteral("w_108"));
    struct Case {
        const char* typed;
        const char* height;   // detail height afterwards (800 before)
        bool message;
    };
    // "99999" is refused although it is a whole number, and "1e3" although it could be read as
    // 1000. The two accepted forms of 800 leave the height as it was, so there the message count
    // tells accepted from refused.
    const Case cases[] = {
        {" 800 ", "800", false}, {"1200", "1200", false}, {"８００", "800", false},
        {"", "800", true},       {"abc", "800", true},    {"99999", "800", true},
        {"1e3", "800", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->dw_1->modify(QStringLiteral("datawindow.detail.height=800"));
        w->sle_3->setText(QString::fromUtf8(c.typed));
        dialogs().messages.clear();
        w->controlNamed<pf::CommandButton>(QStringLiteral("cb_7"))->click();
        EXPECT_EQ(describe(w, QStringLiteral("datawindow.detail.height")), QString::fromLatin1(c.height));
        EXPECT_EQ(dialogs().messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(w->sle_3->text(), QString::fromUtf8(c.typed));
    }

    // 750 is neither the layout's 800 nor the designed 1000, so a font choice that reset the
    // height or the box would be noticed.
    w->dw_1->modify(QStringLiteral("datawindow.detail.height=750"));
    w->sle_3->setText(QStringLiteral("750"));
    w->ddlb_fontnamelise->selectItem(QStringLiteral("黑体"));
    EXPECT_EQ(describe(w, QStringLiteral("datawindow.detail.height")), QStringLiteral("750"));
    EXPECT_EQ(w->sle_3->text(), QStringLiteral("750"));
}

TEST_F(ColumnCommands, SelectAllHighlightsOnScreenOnlyNeverInPrint)
{
    ColumnLabelWindow* w = open(QStringLiteral("w_111"), QStringLiteral("1"));
    ASSERT_GE(w->dw_1->rowCount(), 2);
    const auto button = [w](const char* name) {
        return w->controlNamed<pf::CommandButton>(QString::fromLatin1(name));
    };

    // Each call prints to a file of its own name and returns its first page as an image. The PDF
    // path is set only around the click and cleared afterwards.
    const auto printPage = [&](const QString& name) {
        const QString pdf = shopPath(name + QStringLiteral(".pdf"));
        pf::setPrintToPdf(pdf);
        button("cb_1")->click();
        pf::setPrintToPdf(QString());
        return pdfFirstPage(pdf, 60, shopPath(name));
    };
    const QImage plain = printPage(QStringLiteral("plain"));

    button("cb_18")->click();
    for (long row = 1; row <= w->dw_1->rowCount(); ++row)
        EXPECT_TRUE(w->dw_1->isSelected(row));
    const QImage selected = printPage(QStringLiteral("selected"));
    // Two null images compare equal, so without this check two prints that gave no page would pass
    // as the same.
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain, selected);

    button("cb_19")->click();
    for (long row = 1; row <= w->dw_1->rowCount(); ++row)
        EXPECT_FALSE(w->dw_1->isSelected(row));
    button("cb_19")->click();   // nothing highlighted: still nothing, no message
    EXPECT_TRUE(dialogs().messages.empty());
}

} // namespace
} // namespace test
