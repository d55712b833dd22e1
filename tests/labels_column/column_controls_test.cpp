// The five column-label windows: their controls in creation order with the
// names, captions, flags and places each window gives them.
#include "column_fixture.h"

#include "platform/runtime/controls.h"

namespace test {
namespace {

// One window's design, as far as it differs from the others. The last three fields hold the name
// of the control that carries the caption, because the same name does different work in each
// window: cb_9 is the filter button in w_107, bold in w_108 and preview in w_109.
struct Expected {
    const char* key;
    const char* title;
    int width;
    const char* order;        // creation order, blank-separated
    const char* bandText;     // sle_3 before the open
    const char* bandCaption;  // cb_7
    int bandButtonWidth;
    const char* filter;       // "查"
    const char* bold;         // "粗体"
    const char* preview;      // "预览模式"
};

// The end of the creation order, the same in all five windows. The leading blank matters: it
// separates st_6 from the cb_7 that ends each window's own part.
const char* kTail = " st_6 st_2 st_5 cb_5 sle_2 cb_3 sle_1 st_4 st_3 ddlb_fontsizelist "
                    "ddlb_fontnamelise cb_2 cb_4 cb_6 cb_1 st_1 dw_1";

// w_107 is the odd one out: it has no st_7, sle_4, cb_17, cb_18 or cb_19, so the line width and
// select all / none controls are found only in the other four. w_110 and w_111 differ here only in
// key and title; their places are told apart further down.
const Expected kWindows[] = {
    {"w_107", "一列标打印 d107", 3314,
     "cb_9 sle_tt4 cb_16 ddlb_fontcolor cb_15 cb_14 cb_13 cb_12 cb_11 cb_8 cb_10 sle_3 cb_7",
     "700", "五连高度", 398, "cb_9", "cb_11", "cb_8"},
    {"w_108", "二列联标打印 d108", 3717,
     "cb_19 cb_18 cb_17 sle_tt4 cb_16 ddlb_fontcolor cb_9 cb_12 cb_13 cb_14 cb_15 cb_11 cb_10 "
     "cb_8 st_7 sle_4 sle_3 cb_7",
     "1000", "单连高度", 430, "cb_17", "cb_9", "cb_11"},
    {"w_109", "三列联标打印 d109", 3447,
     "cb_19 cb_18 cb_17 sle_tt4 cb_16 ddlb_fontcolor cb_11 cb_12 cb_13 cb_14 cb_15 cb_10 cb_9 "
     "cb_8 st_7 sle_4 sle_3 cb_7",
     "550", "单联高度", 398, "cb_17", "cb_11", "cb_9"},
    {"w_110", "四列标打印 d110", 3589,
     "cb_19 cb_18 cb_17 sle_tt4 cb_16 ddlb_fontcolor cb_15 cb_14 cb_13 cb_12 cb_11 cb_10 cb_9 "
     "cb_8 st_7 sle_4 sle_3 cb_7",
     "550", "单联高度", 398, "cb_17", "cb_11", "cb_9"},
    {"w_111", "四列标打印 d111", 3589,
     "cb_19 cb_18 cb_17 sle_tt4 cb_16 ddlb_fontcolor cb_15 cb_14 cb_13 cb_12 cb_11 cb_10 cb_9 "
     "cb_8 st_7 sle_4 sle_3 cb_7",
     "550", "单联高度", 398, "cb_17", "cb_11", "cb_9"},
};

pf::Control* named(pf::Window& w, const char* name) { return w.findControl(QString::fromLatin1(name)); }

using ColumnControls = ColumnTest;

TEST_F(ColumnControls, EachWindowBuildsItsDesignInItsOwnOrder)
{
    for (const Expected& e : kWindows) {
        SCOPED_TRACE(e.key);
        // The window is built but not opened, so sle_3 still holds the designed height and not one
        // taken from a layout.
        const auto w = created(QString::fromLatin1(e.key));
        EXPECT_EQ(w->title(), QString::fromUtf8(e.title));
        EXPECT_EQ(w->width(), e.width);
        EXPECT_EQ(w->height(), 2680);

        QStringList names;
        for (pf::Control* c : w->control())
            names << c->name();
        // Comparing the joined names catches a missing, an extra and a swapped control in one
        // check.
        EXPECT_EQ(names.join(' '), QString::fromLatin1(e.order) + QString::fromLatin1(kTail));

        EXPECT_EQ(named(*w, "sle_3")->text(), QString::fromLatin1(e.bandText));
        EXPECT_EQ(named(*w, "cb_7")->text(), QString::fromUtf8(e.bandCaption));
        EXPECT_EQ(named(*w, "cb_7")->width(), e.bandButtonWidth);
        EXPECT_EQ(named(*w, e.filter)->text(), QStringLiteral("查"));
        EXPECT_EQ(named(*w, e.bold)->text(), QStringLiteral("粗体"));
        EXPECT_EQ(named(*w, e.bold)->font().weight, 700);
        EXPECT_EQ(named(*w, e.preview)->text(), QStringLiteral("预览模式"));
        EXPECT_EQ(named(*w, e.preview)->font().face, QStringLiteral("Arial"));

        // Six controls exist only to hold texts, never shown; the rest are.
        const QStringList hidden{"st_6", "st_2", "st_5", "sle_2", "cb_3", "st_1"};
        for (pf::Control* c : w->control())
            EXPECT_EQ(c->visible(), !hidden.contains(c->name())) << c->name().toStdString();
        EXPECT_TRUE(w->sle_1->displayOnly());
        EXPECT_FALSE(w->sle_3->displayOnly());
        EXPECT_EQ(w->ddlb_fontnamelise->items().size(), QLatin1String(e.key) == "w_107" ? 6 : 5);
        EXPECT_EQ(named(*w, "st_3")->textColor(), 0);   // "字体" and "字号" in black
        EXPECT_EQ(named(*w, "st_4")->textColor(), 0);
    }
}

TEST_F(ColumnControls, PlacesFollowEachWindowsDesign)
{
    struct Spot {
        const char* key;
        const char* control;
        int x, y, width, height;
    };
    // The pairs for w_110 and w_111 guard against giving one window the other's places: cb_19 lies
    // at 3122, 144 in the first and at 3118, 148 in the second, a shift of only 4 units each way.
    const Spot spots[] = {
        {"w_110", "cb_19", 3122, 144, 357, 104}, {"w_111", "cb_19", 3118, 148, 357, 104},
        {"w_110", "cb_18", 2830, 144, 274, 104}, {"w_111", "cb_18", 2825, 148, 274, 104},
        {"w_109", "cb_16", 2327, 140, 302, 100}, {"w_108", "cb_9", 1294, 144, 210, 104},
        {"w_108", "cb_11", 434, 12, 398, 104},   {"w_108", "cb_7", 329, 128, 430, 104},
        {"w_107", "cb_9", 1307, 20, 137, 128},   {"w_107", "cb_8", 434, 16, 398, 104},
        {"w_110", "sle_4", 1902, 260, 265, 100}, {"w_108", "st_7", 1655, 272, 224, 80},
        {"w_110", "dw_1", 9, 368, 3515, 2140},   {"w_109", "dw_1", 9, 368, 3374, 2140},
        {"w_108", "dw_1", 9, 368, 3634, 2140},   {"w_107", "dw_1", 14, 360, 3232, 1124},
        {"w_111", "cb_5", 3099, 28, 233, 108},   {"w_107", "cb_1", 2336, 32, 279, 108},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.key) + " " + s.control);
        // The window is built anew for each spot and owns the control looked up in it, so w has to
        // outlive c.
        const auto w = created(QString::fromLatin1(s.key));
        pf::Control* c = named(*w, s.control);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->x(), s.x);
        EXPECT_EQ(c->y(), s.y);
        EXPECT_EQ(c->width(), s.width);
        EXPECT_EQ(c->height(), s.height);
    }
}

} // namespace
} // namespace test
