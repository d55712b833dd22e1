// Every label window builds its controls in its own creation order, each with
// its caption or initial text, and shows or hides them as painted.
#include "label_test_support.h"
#include "labels/column/w_107.h"
#include "labels/single/single_label_window.h"
#include "platform/report/view/report_view.h"

#include <QStringList>

using namespace test;

namespace {

// One control as the user meets it: name, kind and caption or initial text.
// Kinds: B button, T static text, E edit, L drop-down list, V report view.
// A leading '-' marks a hidden control.
struct Expected {
    const char* key;
    const char* title;
    int width, height;
    // In creation order, each entry as describeControl writes it. An empty list means that the
    // window takes w_105's controls through expectedControls.
    QStringList controls;
};

// Tries one class after the other and returns the letter of the first cast that succeeds. A class
// outside these five gives '?', which no expected entry holds, so an unforeseen kind of control
// shows up as a mismatch.
char kindOf(pf::Control* c)
{
    if (qobject_cast<pf::CommandButton*>(c)) return 'B';
    if (qobject_cast<pf::StaticText*>(c)) return 'T';
    if (qobject_cast<pf::SingleLineEdit*>(c)) return 'E';
    if (qobject_cast<pf::DropDownList*>(c)) return 'L';
    if (qobject_cast<pf::ReportView*>(c)) return 'V';
    return '?';
}

// Puts a control into one string that can be compared and read in a failure. A visible edit sle_2
// holding 1 becomes "sle_2:E:1"; a hidden static text st_6 holding a dash becomes "-st_6:T:-",
// where the first dash is the hidden mark and the last is the text.
QString describeControl(pf::Control* c)
{
    const char k = kindOf(c);
    // Lists and report views leave the last field empty, as in "dw_1:V:". The starting text of the
    // lists is checked in ListsOfferTheirItemsAndStartEmpty instead.
    const QString text = (k == 'L' || k == 'V') ? QString() : c->text();
    return QStringLiteral("%1%2:%3:%4")
        .arg(c->visible() ? "" : "-", c->name(), QString(QChar(k)), text);
}

// The order of the entries matters: expectedControls takes w_105's list by its index 3, so an
// entry added before it shifts that index. The table is built on the first call and kept, so the
// returned reference stays valid.
const std::vector<Expected>& expectations()
{
    static const std::vector<Expected> e = {
        {"w_102", "大标签打印 d102", 3621, 2292,
         {"cb_18:B:下一张", "cb_17:B:反转180度", "cb_8:B:解锁", "cb_7:B:锁定", "cb_16:B:颜色",
          "ddlb_fontcolor:L:", "cb_5:B:批打", "sle_2:E:1", "st_7:T:-", "st_prid:T:none",
          "st_5:T:打印行号", "cb_15:B:右", "cb_14:B:中", "cb_13:B:左", "cb_12:B:细体",
          "cb_11:B:粗体", "cb_3:B:设置字体", "ddlb_fontsizelist:L:", "st_4:T:字号",
          "ddlb_fontnamelise:L:", "st_3:T:字体", "sle_1:E:", "cb_9:B:预览模式",
          "cb_10:B:编辑模式", "cb_2:B:退出", "cb_4:B:纸张设定", "cb_6:B:保存调整格式",
          "cb_1:B:打印", "st_2:T:流水号：", "st_1:T:none", "dw_1:V:"}},
        {"w_103", "中标签打印 d103", 3579, 2324,
         {"cb_18:B:下一张", "cb_17:B:反转180度", "cb_8:B:解锁", "cb_7:B:锁定",
          "ddlb_fontcolor:L:", "cb_16:B:颜色", "cb_5:B:批打", "sle_2:E:1", "st_7:T:-",
          "st_prid:T:none", "st_5:T:打印行号", "cb_15:B:右", "cb_14:B:中", "cb_13:B:左",
          "cb_12:B:细体", "cb_11:B:粗体", "cb_3:B:设置字体", "ddlb_fontsizelist:L:",
          "st_4:T:字号", "ddlb_fontnamelise:L:", "st_3:T:字体", "sle_1:E:", "cb_9:B:预览模式",
          "cb_10:B:编辑模式", "cb_2:B:退出", "cb_4:B:纸张设定", "cb_6:B:保存调整格式",
          "cb_1:B:打印", "st_1:T:none", "dw_1:V:", "st_2:T:流水号："}},
        {"w_104", "小标签打印 d104", 3488, 2428,
         {"cb_18:B:下一张", "cb_7:B:锁定", "cb_8:B:解锁", "cb_16:B:颜色", "ddlb_fontcolor:L:",
          "sle_1:E:", "cb_5:B:批打", "sle_2:E:1", "st_7:T:-", "st_prid:T:none",
          "st_5:T:打印行号", "cb_15:B:右", "cb_14:B:中", "cb_13:B:左", "cb_12:B:细体",
          "cb_11:B:粗体", "cb_3:B:设置字体", "ddlb_fontsizelist:L:", "st_4:T:字号",
          "ddlb_fontnamelise:L:", "st_3:T:字体", "cb_9:B:预览模式", "cb_10:B:编辑模式",
          "cb_2:B:退出", "cb_4:B:纸张设定", "cb_6:B:保存调整格式", "cb_1:B:打印",
          "st_2:T:流水号：", "st_1:T:none", "dw_1:V:"}},
        {"w_105", "大标签降价打印 d105", 3831, 2224,
         {"cb_18:B:下一张", "cb_8:B:解锁", "cb_7:B:锁定", "cb_17:B:反转180度", "cb_16:B:颜色",
          "ddlb_fontcolor:L:", "cb_11:B:粗体", "cb_12:B:细体", "cb_13:B:左", "cb_14:B:中",
          "cb_15:B:右", "cb_9:B:预览模式", "cb_10:B:编辑模式", "st_6:T:-", "st_2:T:none",
          "st_5:T:打印行号", "cb_5:B:退出", "sle_2:E:1", "cb_3:B:批打", "sle_1:E:",
          "st_4:T:字号", "st_3:T:字体", "ddlb_fontsizelist:L:", "ddlb_fontnamelise:L:",
          "cb_2:B:设置字体", "cb_4:B:纸张设定", "cb_6:B:保存调整格式", "cb_1:B:打印",
          "-st_1:T:", "dw_1:V:"}},
        {"w_106", "中标签降价打印 d106", 3776, 2224, {}},   // as w_105
        {"w_112", "小标签降价打印 d112", 3566, 2224, {}},   // as w_105 without cb_18
        {"w_107", "一列标打印 d107", 3314, 2680,
         {"cb_9:B:查", "sle_tt4:E:", "cb_16:B:颜色", "ddlb_fontcolor:L:", "cb_15:B:右",
          "cb_14:B:中", "cb_13:B:左", "cb_12:B:细体", "cb_11:B:粗体", "cb_8:B:预览模式",
          "cb_10:B:编辑模式", "sle_3:E:700", "cb_7:B:五连高度", "-st_6:T:-", "-st_2:T:none",
          "-st_5:T:打印行号", "cb_5:B:退出", "-sle_2:E:1", "-cb_3:B:批打", "sle_1:E:",
          "st_4:T:字号", "st_3:T:字体", "ddlb_fontsizelist:L:", "ddlb_fontnamelise:L:",
          "cb_2:B:设置字体", "cb_4:B:纸张设定", "cb_6:B:保存调整格式", "cb_1:B:打印",
          "-st_1:T:", "dw_1:V:"}},
    };
    return e;
}

// A window with its own list gets that one; w_106 gets w_105's list unchanged, and w_112 gets it
// without the first entry, cb_18.
QStringList expectedControls(const Expected& e)
{
    if (!e.controls.isEmpty())
        return e.controls;
    // A copy of the list: the removal below must not touch w_105's entry in the static table,
    // which is compared as well.
    QStringList c = expectations()[3].controls;   // w_105's set
    // Dropping the first entry is right as long as w_105's list starts with cb_18.
    if (QLatin1String(e.key) == QLatin1String("w_112"))
        c.removeFirst();
    return c;
}

class LabelControls : public ShopFixture {};

} // namespace

TEST_F(LabelControls, EveryWindowBuildsItsControlsInCreationOrder)
{
    for (const Expected& e : expectations()) {
        SCOPED_TRACE(e.key);
        // created() takes no product id, so the texts are still the painted ones. In w_102, for
        // example, st_1 reads "none" here, while open() would put the id there.
        const auto w = labelWindowKind(QString::fromLatin1(e.key)).created();
        EXPECT_EQ(w->title(), QString::fromUtf8(e.title));
        EXPECT_EQ(w->width(), e.width);
        EXPECT_EQ(w->height(), e.height);

        QStringList actual;
        for (pf::Control* c : w->control())
            actual << describeControl(c);
        // Equal only when names, kinds, texts, visibility, count and order agree, so a control
        // created one place too early fails too.
        EXPECT_EQ(actual, expectedControls(e)) << actual.join(u' ').toStdString();

        // The members the label commands use are the window's own controls.
        EXPECT_EQ(w->printButton->text(), QStringLiteral("打印"));
        EXPECT_EQ(w->dw_1->name(), QStringLiteral("dw_1"));
    }
}

TEST_F(LabelControls, PickedObjectBoxIsEditableOnlyInLargeMediumAndSmallLabels)
{
    for (const auto& kind : labelWindowKinds()) {
        SCOPED_TRACE(kind.key);
        LabelWindow* w = kind.open(QStringLiteral("1"));
        const QString key = QString::fromLatin1(kind.key);
        // These three let the user type into sle_1 and show it in Arial at weight 700. In any
        // other kind the loop meets, it must be read-only, in 宋体 at weight 400.
        const bool editable = key == "w_102" || key == "w_103" || key == "w_104";
        EXPECT_EQ(w->sle_1->displayOnly(), !editable);
        EXPECT_EQ(w->sle_1->font().face, editable ? QStringLiteral("Arial") : QStringLiteral("宋体"));
        EXPECT_EQ(w->sle_1->font().weight, editable ? 700 : 400);
        pf::close(w);
        pump();
    }
}

TEST_F(LabelControls, ListsOfferTheirItemsAndStartEmpty)
{
    const QStringList faces{"Arial", "宋体", "楷体_GB2312", "黑体", "EAN-13 Half Height"};
    const QStringList sizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                            "20", "22", "24", "26", "28", "36", "48", "72"};
    for (const auto& kind : labelWindowKinds()) {
        SCOPED_TRACE(kind.key);
        LabelWindow* w = kind.open(QStringLiteral("1"));
        const bool oneAcross = QLatin1String(kind.key) == QLatin1String("w_107");
        // Faces and sizes are compared in order. w_107 offers one face more, Code EAN13, at the
        // end of its list.
        EXPECT_EQ(w->ddlb_fontnamelise->items(),
                  oneAcross ? faces + QStringList{"Code EAN13"} : faces);
        EXPECT_EQ(w->ddlb_fontsizelist->items(), sizes);
        // The order of the colours is left open: both lists are sorted before they are compared,
        // so only the set of six names counts.
        QStringList colours = w->ddlb_fontcolor->items();
        colours.sort();
        QStringList expectedColours{"红色", "黄色", "蓝色", "黑色", "绿色", "白色"};
        expectedColours.sort();
        EXPECT_EQ(colours, expectedColours);
        for (pf::DropDownList* l : {w->ddlb_fontcolor, w->ddlb_fontnamelise, w->ddlb_fontsizelist})
            EXPECT_EQ(l->text(), QString());
        pf::close(w);
        pump();
    }
}

TEST_F(LabelControls, VariantsTakeTheirOwnPlacesAndColours)
{
    // A control's place, size and tab order as created() leaves them, for a sample of controls.
    // cb_18, for example, lies at 3415, 60 in w_105 but at 3328, 28 in w_106, though both windows
    // have the same list of controls.
    struct Spot {
        const char* window;
        const char* control;
        int x, y, width, height, tab;
    };
    const Spot spots[] = {
        {"w_102", "dw_1", 5, 384, 3552, 1752, 10},  {"w_103", "dw_1", 0, 368, 3506, 1836, 10},
        {"w_104", "sle_1", 41, 252, 251, 72, 30},   {"w_105", "cb_18", 3415, 60, 366, 108, 50},
        {"w_106", "cb_18", 3328, 28, 366, 108, 40}, {"w_112", "cb_8", 3186, 148, 224, 104, 50},
        {"w_105", "dw_1", 5, 368, 3534, 1124, 10},  {"w_112", "dw_1", 5, 368, 3483, 1124, 10},
        {"w_107", "dw_1", 14, 360, 3232, 1124, 10}, {"w_107", "sle_3", 32, 140, 283, 100, 30},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.window) + "." + s.control);
        const auto w = labelWindowKind(QString::fromLatin1(s.window)).created();
        // Looked up by name in the window's own list. It stays null when no control matches, and
        // the ASSERT below then ends the test before it is used.
        pf::Control* c = nullptr;
        for (pf::Control* candidate : w->control())
            if (candidate->name() == QLatin1String(s.control))
                c = candidate;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->x(), s.x);
        EXPECT_EQ(c->y(), s.y);
        EXPECT_EQ(c->width(), s.width);
        EXPECT_EQ(c->height(), s.height);
        EXPECT_EQ(c->tabOrder(), s.tab);
    }

    // The product id in red after its caption, on the large label's own background.
    const auto large = labelWindowKind(QStringLiteral("w_102")).created();
    // The cast relies on w_102 being a SingleLabelWindow. Here st_2 holds the caption "流水号："; in
    // w_105 a control of the same name reads "none".
    auto* st_2 = qobject_cast<SingleLabelWindow*>(large.get())->st_2;
    EXPECT_EQ(st_2->textColor(), 255);
    EXPECT_EQ(st_2->backColor(), 134217750);
    EXPECT_EQ(large->sle_1->textColor(), 134217857);
}
