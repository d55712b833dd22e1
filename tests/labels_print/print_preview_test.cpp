// Edit and preview mode with the layout picture p_1, printing to PDF, paper
// setup on the one application-wide printer.
#include "label_run_fixture.h"

#include "labels/print/label_print.h"
#include "platform/runtime/application.h"
#include "platform/runtime/dialogs.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace test {
namespace {

// One row of the mode table. The clicks run on a freshly opened w_104, and the three strings are
// compared word for word with what describe answers: "yes" or "no" for preview and rulers, "1" or
// "0" for the picture.
struct ModeCase {
    std::vector<const char*> clicks;   // button names, in order
    const char* preview;               // describe answers afterwards
    const char* rulers;
    const char* picture;
};

// Found by googletest through the argument's namespace, it names the failing row by its clicks;
// the row without clicks shows just "clicks:".
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "clicks:";
    for (const char* b : c.clicks)
        *os << ' ' << b;
}

class ModeTable : public LabelRunTest, public ::testing::WithParamInterface<ModeCase> {};

// cb_9 "预览模式", cb_10 "编辑模式", cb_1 "打印", cb_18 "下一张", cb_11 "粗体" (reloads in w_104)
TEST_P(ModeTable, PictureAndPreviewFollowTheCommands)
{
    startWithProducts(5);
    LabelWindow* w = openOnRow("w_104", 1);
    w->sle_1->setText("s1");
    for (const char* name : GetParam().clicks) {
        buttonNamed(w, name)->click();
        // Each click is worked off before the next button is pressed, so the commands take effect
        // in the listed order.
        pump();
    }
    // Read after the last click only: a row states where a sequence ends, not the states it passes
    // through.
    EXPECT_EQ(w->dw_1->describe("datawindow.print.preview"), GetParam().preview);
    EXPECT_EQ(w->dw_1->describe("datawindow.print.preview.rulers"), GetParam().rulers);
    EXPECT_EQ(w->dw_1->describe("p_1.visible"), GetParam().picture);
    EXPECT_TRUE(dialogs().messages.empty());
}

// Preview and picture are separate states. With cb_9 then cb_1 the window stays in preview ("yes")
// but printing has hidden the picture ("0"); another cb_9 shows it again ("1"). Repeating a mode
// button changes nothing more, so these are no toggles.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    ::testing::Values(ModeCase{{}, "no", "no", "0"}, ModeCase{{"cb_10"}, "no", "no", "0"},
                      ModeCase{{"cb_9"}, "yes", "yes", "1"}, ModeCase{{"cb_9", "cb_9"}, "yes", "yes", "1"},
                      ModeCase{{"cb_9", "cb_10"}, "no", "no", "0"},
                      ModeCase{{"cb_9", "cb_1"}, "yes", "yes", "0"},
                      ModeCase{{"cb_9", "cb_1", "cb_9"}, "yes", "yes", "1"},
                      ModeCase{{"cb_10", "cb_9", "cb_9", "cb_10", "cb_10"}, "no", "no", "0"},
                      // Neither a next label nor a reload touches the mode or the picture.
                      ModeCase{{"cb_9", "cb_18", "cb_11"}, "yes", "yes", "1"},
                      ModeCase{{"cb_1", "cb_9", "cb_18"}, "yes", "yes", "1"}));

// Both windows are open before the click, so a mode kept in common, rather than in each window's
// own dw_1, would show up in b.
TEST_F(LabelRunTest, ModesInOneWindowLeaveTheOthersAlone)
{
    startWithProducts(5);
    LabelWindow* a = openOnRow("w_102", 1);
    LabelWindow* b = openOnRow("w_112", 2);
    buttonNamed(a, "cb_9")->click();
    pump();
    EXPECT_EQ(a->dw_1->describe("datawindow.print.preview"), "yes");
    EXPECT_EQ(b->dw_1->describe("datawindow.print.preview"), "no");
    EXPECT_EQ(b->dw_1->describe("p_1.visible"), "0");
}

TEST_F(LabelRunTest, PlainCommandsNeverTouchP1)
{
    startWithProducts(3);
    LabelWindow* w = openOnRow("w_103", 1);
    // The picture is switched on by hand first, so that hiding it in editMode or printView would
    // be seen as "0" below.
    w->dw_1->modify("p_1.visible= 1");
    labels::editMode(*w->dw_1, false);
    labels::printView(*w->dw_1, false);
    EXPECT_EQ(w->dw_1->describe("p_1.visible"), "1");
    labels::previewMode(*w->dw_1, false);
    EXPECT_EQ(w->dw_1->describe("datawindow.print.preview"), "yes");
    EXPECT_EQ(w->dw_1->describe("p_1.visible"), "1");
}

// A copy of a demo layout without its picture p_1.
void dropPicture(const QString& path)
{
    // The file at the given path is itself rewritten. A failed ASSERT leaves only this helper, not
    // the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
    // The same QFile is opened again for writing below, which fails while it is still open.
    f.close();
    QJsonArray kept;
    // An object without a name yields an empty string here and is kept; the others keep their
    // order.
    for (const QJsonValue& o : doc["objects"].toArray())
        if (o.toObject()["name"].toString() != "p_1")
            kept.append(o);
    doc["objects"] = kept;
    // The shorter document replaces the old content entirely; leftover bytes behind it would make
    // the JSON unreadable.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(doc).toJson());
}

TEST_F(LabelRunTest, ALayoutWithoutP1StillSwitchesAndPrints)
{
    // This comes before the window opens, because the layout has to be changed by the time it is
    // loaded.
    dropPicture(shopPath("psr/d102.psr"));
    startWithProducts(3);
    LabelWindow* w = openOnRow("w_102", 2);
    buttonNamed(w, "cb_9")->click();
    EXPECT_EQ(w->dw_1->describe("datawindow.print.preview"), "yes");
    buttonNamed(w, "cb_1")->click();
    pump();
    EXPECT_TRUE(QFile::exists(pdfPath));
    EXPECT_TRUE(dialogs().messages.empty());
}

// Dark pixels of the PDF's first page rendered at a low resolution.
int inkOnFirstPage(const QString& pdf, const QString& prefix)
{
    // At 40 dpi a label has few pixels, so the counting loop stays cheap. An unreadable page gives
    // -1, which differs from a blank page's 0; both fail a check for more than 200.
    const QImage image = pdfFirstPage(pdf, 40, prefix);
    if (image.isNull())
        return -1;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

TEST_F(LabelRunTest, PrintWritesTheProductsLabelToThePdf)
{
    clearProducts();
    // The product is filled in by hand rather than by startWithProducts, so the name and price to
    // look for in the PDF are known. As the only product it stands on row 1, though its id is 7.
    Product p;
    p.id = 7;
    p.name = QStringLiteral("农夫山泉矿泉水");
    p.size = QStringLiteral("550ml");
    p.unit = QStringLiteral("瓶");
    p.origin = QStringLiteral("浙江杭州");
    p.price = 2.5;
    p.barcode = QStringLiteral("6921168509256");
    insertProduct(p);
    startProgram();
    LabelWindow* w = openOnRow("w_102", 1);
    ASSERT_EQ(shownId(w), 7);
    ASSERT_TRUE(w);
    buttonNamed(w, "cb_1")->click();
    pump();

    const QString text = pdfText(pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("农夫山泉矿泉水"))) << text.toStdString();
    // The price may be written 2.5 or 2.50; the closing word boundary rejects 2.55 or 2.500.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2\\.50?\\b")))) << text.toStdString();
    // Extracted text does not prove that anything is visible, so the rendered page must carry dark
    // pixels too.
    EXPECT_GT(inkOnFirstPage(pdfPath, shopPath("page")), 200);
    EXPECT_TRUE(dialogs().messages.empty());
}

// Page width over height of the PDF's first page (pdfinfo).
double pageAspect(const QString& pdf)
{
    // The sizes come from the line "Page size: W x H". A page of 200 x 100 gives 2.0, so values
    // above 1 mean landscape. The result is 0 if pdfinfo does not start, does not finish in 30
    // seconds or prints no such line.
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(30000))
        return 0;
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto m = size.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() / m.captured(2).toDouble() : 0;
}

// A printer-setup dialog in which the user turns the paper to landscape.
class LandscapeSetup : public DialogRecorder {
public:
    int printSetup() override
    {
        // The base call keeps the recorder's count going, which the test reads as printSetupCalls.
        DialogRecorder::printSetup();
        pf::printer().setPageOrientation(QPageLayout::Landscape);
        return 1;
    }
};

TEST_F(LabelRunTest, PaperSetupInOneWindowHoldsForTheNextPrintInAnother)
{
    startWithProducts(3);
    // The printer outlives this test, so its orientation is remembered here and put back at the
    // end; otherwise later tests would print in landscape.
    const QPageLayout::Orientation before = pf::printer().pageLayout().orientation();
    pf::printer().setPageOrientation(QPageLayout::Portrait);
    LabelWindow* large = openOnRow("w_102", 1);
    LabelWindow* small = openOnRow("w_112", 2);
    buttonNamed(small, "cb_1")->click();
    pump();
    EXPECT_LT(pageAspect(pdfPath), 1.0);

    // The fixture's own dialogs are held in previous while the landscape one is installed.
    auto previous = pf::setDialogs(std::make_unique<LandscapeSetup>());
    buttonNamed(large, "cb_4")->click();
    pump();
    // The count is read before the dialogs are swapped back, since the swap ends the life of the
    // object setup points to.
    auto* setup = static_cast<LandscapeSetup*>(&pf::dialogs());
    EXPECT_EQ(setup->printSetupCalls, 1);
    pf::setDialogs(std::move(previous));

    // This print goes to the same pdfPath. Had it not been written, the portrait page from the
    // first print would still be there and fail the check.
    buttonNamed(small, "cb_1")->click();
    pump();
    EXPECT_GT(pageAspect(pdfPath), 1.0);
    pf::printer().setPageOrientation(before);
}

TEST_F(LabelRunTest, APrintFailureSaysSoAndACancelledSetupChangesNothing)
{
    startWithProducts(3);
    LabelWindow* w = openOnRow("w_106", 1);
    // The answer -1 stands for a cancelled dialog; the setup is called once and no message may
    // follow.
    dialogs().answerPrintSetup(-1);
    buttonNamed(w, "cb_4")->click();
    EXPECT_EQ(dialogs().printSetupCalls, 1);
    EXPECT_TRUE(dialogs().messages.empty());

    // The target lies in a folder the test never creates, so the PDF cannot be written and the
    // print has to report it.
    pf::setPrintToPdf(shopPath("missing/label.pdf"));
    buttonNamed(w, "cb_1")->click();
    pump();
    // An ASSERT, because the next line reads the first message and needs it to exist.
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith(QStringLiteral("打印失败："))) << dialogs().messages[0].text.toStdString();
}

} // namespace
} // namespace test
