// Every style command in every label window against every kind of picked
// object: the attribute it sets, what else changed, and whether the label was
// retrieved again (with the window's own product).
#include "style_fixture.h"

#include "app/globals.h"
#include "platform/report/layout/layout.h"
#include "platform/runtime/message.h"

namespace test {
namespace {

struct CommandCase {
    Command command;
    const char* label;
    std::vector<std::pair<const char*, const char*>> expected;   // attribute, describe answer
    bool appliesToLines;
};

const std::vector<CommandCase>& commandCases()
{
    static const std::vector<CommandCase> cases = {
        {Command::Colour, "颜色", {{"color", "255"}}, false},
        {Command::Font, "设置字体", {{"font.face", "EAN-13 Half Height"}, {"font.height", "-20"}}, false},
        {Command::Bold, "粗体", {{"font.weight", "700"}}, false},
        {Command::Normal, "细体", {{"font.weight", "400"}}, false},
        {Command::Left, "左", {{"alignment", "0"}}, false},
        {Command::Centre, "中", {{"alignment", "2"}}, false},
        {Command::Right, "右", {{"alignment", "1"}}, false},
        {Command::Rotate, "反转180度", {{"font.escapement", "1800"}}, false},
        {Command::Lock, "锁定", {{"moveable", "0"}, {"resizable", "0"}}, true},
        {Command::Unlock, "解锁", {{"moveable", "1"}, {"resizable", "1"}}, true},
    };
    return cases;
}

// sle_1 as typed or picked, and the object it names (null: it names none).
struct Pick {
    const char* text;
    const char* object;
    bool line = false;
};

const std::vector<Pick>& picks()
{
    static const std::vector<Pick> all = {
        {"", nullptr},
        {"   ", nullptr},
        {"t_title", "t_title"},               // a text
        {"s1", "s1"},                         // a column
        {"l_1", "l_1", true},                 // a line
        {"nosuch", nullptr},                  // no object of the layout
        {" s2", nullptr},                     // blanks are part of the text
        {"t_title.visible=0 t_title", nullptr},   // a second assignment
        {"detail", nullptr},                  // the band, not an object
        {"datawindow", nullptr},              // the report itself
    };
    return all;
}

bool reloads(const LabelWindow& w, Command c)
{
    switch (c) {
    case Command::Colour:
    case Command::Font: return true;
    case Command::Bold:
    case Command::Normal: return w.reloadAfterWeight;
    case Command::Left:
    case Command::Centre:
    case Command::Right: return w.reloadAfterAlignment;
    default: return false;
    }
}

class StyleTable : public StyleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StyleTable, CommandsChangeOnlyTheNamedObjectAndReloadWhereTheWindowDoes)
{
    LabelWindow* w = open(GetParam());
    ASSERT_TRUE(w);
    const StyleWindow& kind = styleWindow(GetParam());
    w->ddlb_fontcolor->selectItem(QStringLiteral("红色"));
    w->ddlb_fontnamelise->selectItem(QStringLiteral("EAN-13 Half Height"));
    w->ddlb_fontsizelist->selectItem(QStringLiteral("20"));
    // Other windows hand their product over meanwhile: a reload still shows this one's.
    pf::message().stringParm = QString::number(otherId);

    int round = 0;
    for (const CommandCase& c : commandCases()) {
        pf::CommandButton* button = buttonNamed(w, kind.buttonOf(c.command));
        if (!kind.buttonOf(c.command))
            continue;
        ASSERT_TRUE(button) << c.label;
        for (const Pick& pick : picks()) {
            SCOPED_TRACE(std::string(c.label) + " on \"" + pick.text + "\"");
            // A name only a retrieve can show.
            const QString marker = QStringLiteral("品名%1").arg(++round);
            ASSERT_EQ(sqlca->executeImmediate("UPDATE ba001 SET s1 = ? WHERE id = ?", {marker, firstId}), 0);
            ASSERT_EQ(sqlca->commit(), 0);

            w->sle_1->setText(QString::fromUtf8(pick.text));
            const pf::report::Layout before = *w->dw_1->layout();
            button->click();
            pump();
            const pf::report::Layout& after = *w->dw_1->layout();

            const bool applies = pick.object && (!pick.line || c.appliesToLines);
            // Nothing but the named object may change: not another object, not the report.
            pf::report::Layout others = after;
            if (applies)
                if (pf::report::LayoutObject* o = others.findObject(QString::fromUtf8(pick.object)))
                    *o = *before.findObject(QString::fromUtf8(pick.object));
            EXPECT_TRUE(others == before) << "the layout changed beyond the named object";
            if (applies)
                for (const auto& [attribute, value] : c.expected)
                    EXPECT_EQ(w->dw_1->describe(QString::fromUtf8(pick.object) + '.' + attribute), value) << attribute;

            const bool reloaded = w->dw_1->getItemString(1, "s1") == marker;
            EXPECT_EQ(reloaded, reloads(*w, c.command));
            EXPECT_EQ(w->dw_1->getItemNumber(1, "id"), double(firstId));
            EXPECT_EQ(w->sle_1->text(), QString::fromUtf8(pick.text));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StyleTable,
                         ::testing::Values("w_102", "w_103", "w_104", "w_105", "w_106", "w_112", "w_107",
                                           "w_108", "w_109", "w_110", "w_111"));

TEST_F(StyleTest, TheWindowsDifferInWhichWeightAndAlignmentCommandsReload)
{
    // Only the large and medium label windows keep some commands from reloading.
    for (const StyleWindow& kind : styleWindows()) {
        LabelWindow* w = open(kind.key);
        if (!w)
            continue;
        const QString key = QString::fromLatin1(kind.key);
        EXPECT_EQ(w->reloadAfterWeight, key != "w_102") << kind.key;
        EXPECT_EQ(w->reloadAfterAlignment, key != "w_102" && key != "w_103") << kind.key;
    }
}

TEST_F(StyleTest, EachColourNameSetsItsNumberAndAnyOtherTextNone)
{
    LabelWindow* w = open("w_106");
    w->sle_1->setText("s1");
    const std::vector<std::pair<const char*, const char*>> colours = {
        {"红色", "255"}, {"黄色", "65535"}, {"蓝色", "16711680"}, {"黑色", "0"},
        {"绿色", "65280"}, {"白色", "16777215"}};
    for (const auto& [name, number] : colours) {
        w->ddlb_fontcolor->setText(QString::fromUtf8(name));
        buttonNamed(w, "cb_16")->click();
        EXPECT_EQ(w->dw_1->describe("s1.color"), number) << name;
    }
    for (const char* other : {"红色 ", "红", "Red", ""}) {
        w->ddlb_fontcolor->setText(QString::fromUtf8(other));
        buttonNamed(w, "cb_16")->click();
        EXPECT_EQ(w->dw_1->describe("s1.color"), "16777215") << other;
    }
}

TEST_F(StyleTest, FontAppliesTheFaceAloneTheSizeAloneOrBoth)
{
    LabelWindow* w = open("w_103");
    const QString face = w->dw_1->describe("s2.font.face");
    const QString height = w->dw_1->describe("s2.font.height");
    w->sle_1->setText("s2");
    buttonNamed(w, "cb_3")->click();   // nothing chosen yet
    EXPECT_EQ(w->dw_1->describe("s2.font.face"), face);
    EXPECT_EQ(w->dw_1->describe("s2.font.height"), height);

    w->ddlb_fontsizelist->selectItem(QStringLiteral("72"));
    buttonNamed(w, "cb_3")->click();
    EXPECT_EQ(w->dw_1->describe("s2.font.face"), face);
    EXPECT_EQ(w->dw_1->describe("s2.font.height"), "-72");

    w->ddlb_fontnamelise->selectItem(QStringLiteral("楷体_GB2312"));
    w->sle_1->setText("s3");   // the choices stay and go to the next object picked
    buttonNamed(w, "cb_3")->click();
    EXPECT_EQ(w->dw_1->describe("s3.font.face"), "楷体_GB2312");
    EXPECT_EQ(w->dw_1->describe("s3.font.height"), "-72");
    EXPECT_EQ(w->dw_1->describe("s2.font.face"), face);
}

} // namespace
} // namespace test
