// The single-label open: the window's layout, the product it was opened on,
// p_1 hidden, the id and the catalogue row number in the right boxes.
#include "catalogue/main01.h"
#include "label_test_support.h"
#include "labels/single/w_102.h"
#include "platform/report/view/report_view.h"

#include <QFile>
#include <QWidget>

using namespace test;

namespace {

const char* const kSingleLabelWindows[] = {"w_102", "w_103", "w_104", "w_105", "w_106", "w_112"};

// True for the windows in which st_1 can be seen. The others fill st_1 with the id just the same
// but keep it hidden.
bool showsProductId(const QString& key)
{
    return key == "w_102" || key == "w_103" || key == "w_104";
}

class SingleLabelOpen : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        clearProducts();
        insertProduct(labelProduct(1, QStringLiteral("矿泉水")));
        insertProduct(labelProduct(2, QStringLiteral("纯牛奶")));
        insertProduct(labelProduct(3, QStringLiteral("绿茶")));
    }
};

} // namespace

TEST_F(SingleLabelOpen, EachWindowShowsItsProductWithThePictureHidden)
{
    for (const char* key : kSingleLabelWindows) {
        SCOPED_TRACE(key);
        LabelWindow* w = labelWindowKind(QString::fromLatin1(key)).open(QStringLiteral("2"));
        ASSERT_EQ(w->dw_1->rowCount(), 1) << w->dw_1->lastError().toStdString();
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("s1")), QStringLiteral("纯牛奶"));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("p_1.visible")), QStringLiteral("0"));
        // mid(2) drops "w_" from the key, so w_102 must have loaded a path that ends in
        // /psr/d102.psr.
        EXPECT_TRUE(w->dw_1->dataObject().endsWith(QStringLiteral("/psr/d") + QString(key).mid(2) + ".psr"))
            << w->dw_1->dataObject().toStdString();
        // The window keeps its own product: shown in the plain label windows only.
        EXPECT_EQ(w->st_1->text(), QStringLiteral("2"));
        EXPECT_EQ(w->productId(), 2);
        EXPECT_EQ(w->st_1->visible(), showsProductId(QString::fromLatin1(key)));
        if (showsProductId(QString::fromLatin1(key))) {
            // Not covered by its caption "流水号：", which overlaps it in w_103.
            const QRect id = w->st_1->widget()->geometry();
            // childAt gives the topmost visible child at a point. One pixel in from the left edge,
            // at half height, is where a caption reaching over from the left would cover the id,
            // so st_1's own widget must be the one found there.
            EXPECT_EQ(w->workspace()->childAt(QPoint(id.left() + 1, id.center().y())), w->st_1->widget());
        }
        // Without a catalogue window the row number keeps its painted text.
        EXPECT_EQ(rowNumberBox(w)->text(), QStringLiteral("none"));
        EXPECT_EQ(w->sle_1->text(), QString());
        pf::close(w);
        pump();
    }
}

TEST_F(SingleLabelOpen, IdsBeyondSixteenBitsOpenTheirOwnProduct)
{
    // 40000 and 65537 would wrap to -25536 and 1 in sixteen bits.
    insertProduct(labelProduct(-25536, QStringLiteral("错误商品甲")));
    insertProduct(labelProduct(40000, QStringLiteral("进口橄榄油")));
    insertProduct(labelProduct(65537, QStringLiteral("有机大米")));
    // Too large for 32 bits as well: there it would wrap to 5000000000 - 4294967296 = 705032704,
    // an id without a product, and the view would have no row.
    insertProduct(labelProduct(5000000000LL, QStringLiteral("手工皂")));
    const std::pair<const char*, const char*> cases[] = {
        {"40000", "进口橄榄油"}, {"65537", "有机大米"}, {"5000000000", "手工皂"}};
    // One window that shows the product id and one that hides it; st_1 must hold the full id in
    // both.
    for (const char* key : {"w_102", "w_105"}) {
        for (const auto& [id, name] : cases) {
            SCOPED_TRACE(std::string(key) + " " + id);
            LabelWindow* w = labelWindowKind(QString::fromLatin1(key)).open(QString::fromLatin1(id));
            ASSERT_EQ(w->dw_1->rowCount(), 1);
            // The row count alone would not reveal a cut id: 65537 cut to 1 still finds one row,
            // but that of 矿泉水 from SetUp.
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("s1")), QString::fromUtf8(name));
            EXPECT_EQ(w->st_1->text(), QString::fromLatin1(id));
            EXPECT_EQ(w->productId(), QString::fromLatin1(id).toLongLong());
            pf::close(w);
            pump();
        }
    }
}

TEST_F(SingleLabelOpen, MissingIdOrUnknownProductOpensAnEmptyLabel)
{
    // Two ways to find no product: no parameter at all, and an id that is not in the table.
    for (const pf::OptText& parm : {pf::OptText(), pf::OptText(QStringLiteral("999"))}) {
        LabelWindow* w = labelWindowKind(QStringLiteral("w_104")).open(parm);
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        // st_1 repeats the parameter as given, even when no product has that id; without a
        // parameter it is empty.
        EXPECT_EQ(w->st_1->text(), parm.value_or(QString()));
        EXPECT_TRUE(w->isOpen());
        pf::close(w);
        pump();
    }
}

TEST_F(SingleLabelOpen, MissingLayoutKeyOpensAnEmptyViewWithoutAMessage)
{
    // The ini now names the catalogue's layout alone, so the label windows opened below have no
    // layout key to go by.
    writeReportIni(QStringLiteral("[report]\ndmain01=main01.psr\n"));
    for (const char* key : kSingleLabelWindows) {
        SCOPED_TRACE(key);
        LabelWindow* w = labelWindowKind(QString::fromLatin1(key)).open(QStringLiteral("1"));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        // The id is shown although no layout was loaded, so filling st_1 must not depend on the
        // view having a row.
        EXPECT_EQ(w->st_1->text(), QStringLiteral("1"));
        pf::close(w);
        pump();
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(SingleLabelOpen, LayoutWithoutPictureOpensNormally)
{
    // A layout that holds no p_1: the hide is refused silently.
    QFile file(shopPath(QStringLiteral("psr/d103.psr")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    // Closed so that it can be opened again for writing, where Truncate clears the old content
    // before the full changed text goes in.
    file.close();
    // Matches the exact spacing used in the file. If nothing matched, p_1 would still be there and
    // the check for "!" below would fail.
    json.replace("\"name\": \"p_1\"", "\"name\": \"p_logo\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();

    LabelWindow* w = labelWindowKind(QStringLiteral("w_103")).open(QStringLiteral("3"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("s1")), QStringLiteral("绿茶"));
    // An object that does not exist answers "!", while a hidden one answers "0".
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("p_1.visible")), QStringLiteral("!"));
    EXPECT_TRUE(dialogs().messages.empty());
}
