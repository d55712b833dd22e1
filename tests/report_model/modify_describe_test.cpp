/*
 * Exercises the two text interfaces of a layout together: modifyLayout applies one assignment and
 * returns an empty string on success, and describeLayout reads values back as text. Accepted
 * assignments are confirmed by describing them afterwards, and refused ones by comparing the whole
 * layout with an untouched copy. The last test fixes the answers themselves, including "!" for
 * something that does not exist and "?" for an attribute that has no value set.
 */
#include "model_support.h"
#include "platform/report/layout/modify.h"

using namespace pf::report;
using model_test::loadFixture;

namespace {

struct ModifyCase {
    const char* expression;
    // Often spelled in a different letter case from the assignment, which shows that names match
    // regardless of case.
    const char* describe;  // asked afterwards
    const char* expected;
};

TEST(Modify, EveryLiteralFormTheWindowsApply)
{
    // Values may be bare or in either kind of quotes, with spaces around the equals sign. A tilde
    // keeps the quote after it as part of the text. Line ends wrap to signed 16 bits: 60000 -
    // 65536 = -5536.
    const std::vector<ModifyCase> cases = {
        {"datawindow.print.preview= yes", "datawindow.print.preview", "yes"},
        {"datawindow.print.preview= no", "datawindow.print.preview", "no"},
        {"datawindow.print.preview.Rulers= yes", "datawindow.print.preview.rulers", "yes"},
        {"datawindow.print.preview.Rulers= no", "DataWindow.Print.Preview.Rulers", "no"},
        {"p_1.visible= 1", "p_1.visible", "1"},
        {"p_1.visible= 0", "p_1.visible", "0"},
        {"s1_t.Color='255'", "s1_t.color", "255"},
        {"s1.Color='16711680'", "s1.color", "16711680"},
        {"s1_t.font.face=\"黑体\"", "s1_t.font.face", "黑体"},
        {"s1_t.font.face='楷体_GB2312'", "s1_t.Font.Face", "楷体_GB2312"},
        {"s1_t.font.height= -12", "s1_t.font.height", "-12"},
        {"s1_t.Font.Weight= 700", "s1_t.font.weight", "700"},
        {"s1_t.Font.Weight= 400", "s1_t.font.weight", "400"},
        {"s1_t.Alignment= 2", "s1_t.alignment", "2"},
        {"s1_t.Alignment= 1", "s1_t.alignment", "1"},
        {"s1_t.font.Escapement = \"1800\"", "s1_t.font.escapement", "1800"},
        {"s1_t.font.Escapement = \"0\"", "s1_t.font.escapement", "0"},
        {"s1_t.Moveable= 0", "s1_t.moveable", "0"},
        {"s1_t.Moveable= 1", "s1_t.moveable", "1"},
        {"s1_t.Resizable=0", "s1_t.resizable", "0"},
        {"l_1.x2=350", "l_1.x2", "350"},
        {"l_1.x2=-100", "l_1.x2", "-100"},
        {"l_1.x2=60000", "l_1.x2", "-5536"}, // the 16-bit store rule
        {"l_1.pen.width=8", "l_1.pen.width", "8"},
        {"datawindow.detail.height=800", "datawindow.detail.height", "800"},
        {"  DATAWINDOW.DETAIL.HEIGHT =  1200  ", "datawindow.detail.height", "1200"},
        {"s1_t.text='It~'s ~\"ok~\"'", "s1_t.text", "It's \"ok\""},
    };
    Layout layout = loadFixture("catalogue.json");
    // The catalogue fixture has no picture, so the p_1 cases need one added.
    layout.objects.push_back(LayoutObject{ObjectKind::Picture, "p_1"});
    // One layout runs through all cases, so order matters: in a pair such as yes then no, the
    // second case has to undo what the first one set.
    for (const auto& c : cases) {
        EXPECT_EQ(modifyLayout(layout, QString::fromUtf8(c.expression)), QString()) << c.expression;
        EXPECT_EQ(describeLayout(layout, QString::fromUtf8(c.describe)).toStdString(), c.expected) << c.expression;
    }
}

TEST(Modify, RejectionsChangeNothing)
{
    // Covers unknown names, broken syntax, attributes that the object's kind lacks and values out
    // of range. Others can be described but not modified: s1_t.type, s13.edit.codetable,
    // datawindow.table.select and datawindow.objects all have answers in the Describe test, yet
    // assigning to them is refused. Where two assignments share one string, neither may take
    // effect.
    const char* rejected[] = {
        "datawindow.object.detail.height=1000", // not an attribute form of ours
        "datawindow.detail.height=",            // empty box
        "datawindow.detail.height=abc",
        "datawindow.detail.height=12 datawindow.header.height=5", // two assignments
        ".x2=350",                              // no object picked
        "nosuch.visible=1",
        "s1_t.x2=350",                          // a text has no end points
        "l_1.font.weight=700",                  // a line has no font
        "s1_t.Font.Weight= bold",
        "s1_t.Alignment= 4",
        "s1_t.Color='red'",
        "s1_t.Color='-1'",
        "s1_t.visible= maybe",
        "s1_t.font.Escapement = \"36000\"",
        "s1_t.type=line",
        "s1_t.name=other",
        "s13.edit.codetable='a~tb/'",
        "datawindow.table.select='DELETE FROM ba001'",
        "datawindow.table.updatetable='other'",
        "datawindow.style=label",
        "datawindow.nosuch=1",
        "datawindow.objects='x'",
        "s1_t.text='one' 'two'",
        "no equals sign",
        "=5",
        "",
    };
    const Layout original = loadFixture("catalogue.json");
    Layout layout = original;
    for (const char* expression : rejected) {
        EXPECT_NE(modifyLayout(layout, QString::fromUtf8(expression)), QString()) << expression;
        // Comparing the whole layout catches an assignment that was applied in part before its
        // error came back.
        EXPECT_TRUE(layout == original) << expression;
    }
}

struct DescribeCase {
    const char* expression;
    const char* expected;
};

TEST(Describe, AnswersValuesBangAndQuestionMark)
{
    // The difference between "!" and "?" shows in s1: it has no x1 at all, because it is not a
    // line, but it does have a format that is merely unset. A code table is given as shown text,
    // tab, stored value and a slash after each entry, including the last. Object names are
    // separated by tabs.
    const std::vector<DescribeCase> cases = {
        {"datawindow.objects", "id_t\ts1_t\ts6_t\tid\ts1\ts6\ts13\tc_total\tl_1"},
        {"s1.type", "column"},
        {"c_total.type", "compute"},
        {"s1_t.type", "text"},
        {"l_1.type", "line"},
        {"s1.band", "detail"},
        {"s1_t.band", "header"},
        {"s1.visible", "1"},
        {"s13.visible", "0"},
        {"l_1.x1", "100"},
        {"l_1.x2", "600"},
        {"s1.x1", "!"},          // only lines have end points
        {"s1_t.text", "品名"},
        {"s13_t.text", "!"},     // no heading object
        {"s1.format", "?"},      // no format set
        {"s6.format", "0.00"},
        {"datawindow.detail.height", "76"},
        {"datawindow.print.preview", "no"},
        {"datawindow.table.select", "SELECT id, s1, s6, s13 FROM ba001 WHERE s1 LIKE :name ORDER BY id"},
        {"datawindow.nosuch", "!"},
        {"nosuch.x", "!"},
        {"S1.TYPE", "column"},
        {"s13.edit.codetable", "饮料类\t饮料/零食类\t零食/"},
        {"", "!"},
    };
    const Layout layout = loadFixture("catalogue.json");
    for (const auto& c : cases)
        EXPECT_EQ(describeLayout(layout, QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

} // namespace
