/*
 * Prepares a shop whose product ids and names follow from their catalogue rows, so that a printed
 * label can be read back to the row it came from. A test first starts the program on the products,
 * then opens a label window on a row, and may then replace the print button's handler to log each
 * label. Set-up is layered: the shop comes first, then printing to a PDF file, and the server
 * variant finally redirects printing to its own queue. Tear-down puts the shared print settings
 * back.
 */
#include "label_run_fixture.h"

#include "labels/print/label_print.h"
#include "platform/print/printer_settings.h"
#include "platform/print/server_link.h"
#include "platform/runtime/application.h"

#include <QPrinter>
#include <QRegularExpression>


namespace test {

const std::vector<SingleLabelKind>& singleLabelKinds()
{
    static const std::vector<SingleLabelKind> kinds = {
        {"w_102", "cb_5"}, {"w_103", "cb_5"}, {"w_104", "cb_5"},
        {"w_105", "cb_3"}, {"w_106", "cb_3"}, {"w_112", "cb_3"}};
    return kinds;
}

const SingleLabelKind& singleLabelKind(const QString& key) { return kindByKey(singleLabelKinds(), key); }

long rowOfPrintedLabel(const QString& pdf)
{
    // Names count from 0 and rows from 1, so 商品4 gives row 5.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("商品(\\d+)")).match(pdfText(pdf));
    return m.hasMatch() ? m.captured(1).toLong() + 1 : -1;
}

void LabelRunTest::SetUp()
{
    ShopFixture::SetUp();
    pdfPath = shopPath(QStringLiteral("label.pdf"));
    pf::setPrintToPdf(pdfPath);
}

void LabelRunTest::TearDown()
{
    ShopFixture::TearDown();
    pf::setPrintToPdf(QString());
}

void LabelRunTest::startWithProducts(int rows)
{
    clearProducts();
    if (rows > 0)
        insertProducts(idOfRow(1), rows);
    startProgram();
    ASSERT_TRUE(main01);
    ASSERT_EQ(grid().rowCount(), rows);
}

LabelWindow* LabelRunTest::openOnRow(const QString& key, long row)
{
    grid().scrollToRow(row);
    pump();
    const pf::OptNumber id = grid().getItemNumber(row, QStringLiteral("id"));
    LabelWindow* w = labelWindowKind(key).openIn(id ? pf::OptText(QString::number(qint64(*id))) : std::nullopt,
                                                 main01.data());
    pump();
    return w;
}

std::optional<qint64> LabelRunTest::shownId(LabelWindow* w)
{
    const pf::OptNumber id = w->dw_1->getItemNumber(1, QStringLiteral("id"));
    return id ? std::optional<qint64>(qint64(*id)) : std::nullopt;
}

void LabelRunTest::recordPrints(LabelWindow* w, std::function<void(int)> during)
{
    QPointer<LabelWindow> win(w);
    w->printButton->clicked = [this, win, during] {
        if (!win)
            return;
        // Recorded before printing, so `during` finds its own label already counted; a window
        // without a product records -1.
        printed.push_back(shownId(win).value_or(-1));
        labels::printLabel(*win);
        if (during)
            during(int(printed.size()));
    };
}

void ServerRunTest::SetUp()
{
    LabelRunTest::SetUp();
    if (const QString why = server.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(server.addQueue(queue)) << cupsLastErrorString();
    // The base class has just directed printing to a PDF file; clearing that path lets the labels
    // go to the queue chosen next.
    pf::setPrintToPdf(QString());
    pf::print::choosePrinter(pf::printer(), queue);
    pf::print::printServer().timeLimitMs = kLimitMs;
}

void ServerRunTest::TearDown()
{
    pf::print::printServer() = {};
    server.stop(); // resumed first, should a check have failed with it stopped
    LabelRunTest::TearDown();
}

} // namespace test
