/*
 * Works out where the controls of a column window stand. creationOrder() lists the roles a sheet
 * uses, and columnPositions() looks each one up in kPlaces, picks the spot for that sheet and
 * swaps the three variable roles for the window's real button names. A new control therefore needs
 * both a row in the table and an entry in the order. A role that is listed without a spot stops
 * the window from being built, as the lookup throws.
 */
#include "labels/column/column_places.h"

#include "platform/runtime/events.h"

#include <QString>
#include <array>

namespace labels {

namespace {

// The default of -1 marks a control the sheet does not have. Zero is a real coordinate, as sle_1
// stands at x 0, so exists() must accept it.
struct Spot {
    int x = -1, y = -1;
    bool exists() const { return x >= 0; }
};

// Where each control of the design stands, by sheet. "filter", "bold" and
// "preview" are the buttons whose names differ between the windows.
struct PlaceRow {
    // Either a control name or one of the words filter, bold and preview, which columnPositions()
    // translates.
    const char* role;
    // The braces in kPlaces fill these by position, so reordering the members would silently move
    // controls between sheets.
    Spot four, three, two, one;   // w_110/w_111, w_109, w_108, w_107
};

// An empty last spot marks the line tools, which the one-across sheet lacks. Its own cb_8 is
// placed by the preview row, not by the cb_8 row.
const PlaceRow kPlaces[] = {
    {"cb_19", {3118, 148}, {2930, 140}, {3273, 148}, {}},
    {"cb_18", {2825, 148}, {2638, 140}, {2981, 148}, {}},
    {"filter", {1330, 12}, {1339, 8}, {1353, 4}, {1307, 20}},
    {"sle_tt4", {864, 8}, {873, 4}, {887, 0}, {841, 16}},
    {"cb_16", {1458, 148}, {2327, 140}, {2670, 148}, {1467, 152}},
    {"ddlb_fontcolor", {1033, 156}, {1902, 148}, {2245, 152}, {1042, 156}},
    {"cb_15", {3342, 252}, {1746, 140}, {2085, 144}, {2446, 252}},
    {"cb_14", {3177, 252}, {1582, 140}, {1920, 144}, {2281, 252}},
    {"cb_13", {3013, 252}, {1417, 140}, {1755, 144}, {2117, 252}},
    {"cb_12", {2784, 252}, {1189, 140}, {1527, 144}, {1888, 252}},
    {"bold", {2551, 252}, {955, 140}, {1294, 144}, {1655, 252}},
    {"cb_10", {37, 12}, {37, 12}, {23, 8}, {23, 12}},
    {"preview", {448, 16}, {448, 16}, {434, 12}, {434, 16}},
    {"cb_8", {2181, 256}, {2181, 256}, {2181, 252}, {}},
    {"st_7", {1655, 276}, {1655, 276}, {1655, 272}, {}},
    {"sle_4", {1902, 260}, {1902, 260}, {1902, 256}, {}},
    {"sle_3", {32, 136}, {32, 136}, {32, 132}, {32, 140}},
    {"cb_7", {329, 136}, {329, 136}, {329, 128}, {329, 136}},
    {"st_6", {2272, 260}, {2272, 260}, {2272, 260}, {2272, 260}},
    {"st_2", {1975, 236}, {1975, 236}, {1975, 236}, {1975, 236}},
    {"st_5", {1678, 248}, {1678, 248}, {1678, 248}, {1678, 248}},
    {"cb_5", {3099, 28}, {3099, 28}, {3104, 28}, {2619, 32}},
    {"sle_2", {2345, 236}, {2345, 236}, {2345, 236}, {2345, 236}},
    {"cb_3", {2647, 232}, {2647, 232}, {2647, 232}, {2647, 232}},
    {"sle_1", {0, 260}, {0, 260}, {0, 256}, {0, 256}},
    {"st_4", {850, 268}, {850, 268}, {850, 264}, {850, 264}},
    {"st_3", {242, 276}, {242, 276}, {242, 272}, {242, 272}},
    {"ddlb_fontsizelist", {1038, 256}, {1038, 256}, {1038, 252}, {1038, 252}},
    {"ddlb_fontnamelise", {434, 260}, {434, 260}, {434, 256}, {434, 256}},
    {"cb_2", {1280, 256}, {1280, 256}, {1280, 252}, {1280, 252}},
    {"cb_4", {1934, 28}, {1934, 28}, {1938, 28}, {1454, 32}},
    {"cb_6", {2235, 28}, {2235, 28}, {2240, 28}, {1755, 32}},
    {"cb_1", {2816, 28}, {2816, 28}, {2821, 28}, {2336, 32}},
    {"st_1", {338, 12}, {338, 12}, {338, 12}, {338, 12}},
    {"dw_1", {9, 368}, {9, 368}, {9, 368}, {14, 360}},
};

// The report view's designed size, by sheet.
const std::array<pf::Box, 4> kViewSize = {{{0, 0, 3515, 2140}, {0, 0, 3374, 2140},
                                           {0, 0, 3634, 2140}, {0, 0, 3232, 1124}}};

// Creation order, by sheet.
std::vector<const char*> creationOrder(Sheet sheet)
{
    // Sheets Four and One create the style buttons in this order; Three and Two list them in
    // reverse.
    const std::vector<const char*> styleButtons = {"cb_15", "cb_14", "cb_13", "cb_12", "bold"};
    const std::vector<const char*> tail = {
        "st_6",  "st_2",  "st_5",  "cb_5",  "sle_2", "cb_3",  "sle_1", "st_4", "st_3",
        "ddlb_fontsizelist", "ddlb_fontnamelise", "cb_2", "cb_4", "cb_6", "cb_1", "st_1", "dw_1"};
    std::vector<const char*> order;
    const auto add = [&order](const std::vector<const char*>& names) {
        order.insert(order.end(), names.begin(), names.end());
    };
    // Besides the style buttons, the sheets differ in the mode buttons: Two and One put preview
    // before cb_10, Four and Three after it.
    switch (sheet) {
    case Sheet::Four:
        add({"cb_19", "cb_18", "filter", "sle_tt4", "cb_16", "ddlb_fontcolor"});
        add(styleButtons);
        add({"cb_10", "preview", "cb_8", "st_7", "sle_4", "sle_3", "cb_7"});
        break;
    case Sheet::Three:
        add({"cb_19", "cb_18", "filter", "sle_tt4", "cb_16", "ddlb_fontcolor"});
        add({"bold", "cb_12", "cb_13", "cb_14", "cb_15"});
        add({"cb_10", "preview", "cb_8", "st_7", "sle_4", "sle_3", "cb_7"});
        break;
    case Sheet::Two:
        add({"cb_19", "cb_18", "filter", "sle_tt4", "cb_16", "ddlb_fontcolor"});
        add({"bold", "cb_12", "cb_13", "cb_14", "cb_15", "preview", "cb_10"});
        add({"cb_8", "st_7", "sle_4", "sle_3", "cb_7"});
        break;
    // The five line tool roles are left out because their spots for this sheet are empty, and
    // naming one here would make columnPositions() throw.
    case Sheet::One:
        add({"filter", "sle_tt4", "cb_16", "ddlb_fontcolor"});
        add(styleButtons);
        add({"preview", "cb_10", "sle_3", "cb_7"});
        break;
    }
    add(tail);
    return order;
}

} // namespace

std::vector<pf::Position> columnPositions(Sheet sheet, const ColumnNames& names)
{
    // The enum value serves as an index: Four is 0, Three 1, Two 2 and One 3. The enum, the spot
    // array below and kViewSize must keep the same order. For Sheet::Two the index 2 gives dw_1
    // the place 9,368 and the size 3634 by 2140.
    const int column = static_cast<int>(sheet);
    std::vector<pf::Position> positions;
    for (const char* role : creationOrder(sheet)) {
        // The scan does not stop at a match, so if a role stood in the table twice the later row
        // would win.
        const PlaceRow* row = nullptr;
        for (const PlaceRow& r : kPlaces)
            if (qstrcmp(r.role, role) == 0)
                row = &r;
        const Spot spot = row ? std::array<Spot, 4>{row->four, row->three, row->two, row->one}[column]
                              : Spot{};
        // Covers both a role without a row and a row whose spot for this sheet is empty, so no
        // control ends up at -1,-1.
        if (!spot.exists())
            throw pf::RuntimeError(QStringLiteral("控件 %1 没有位置。").arg(QLatin1String(role)).toStdString());
        // For w_108 the role bold becomes cb_9, giving that button the place 1294,144. Other roles
        // already are the control's name.
        const char* name = qstrcmp(role, "filter") == 0    ? names.filter
                           : qstrcmp(role, "bold") == 0    ? names.bold
                           : qstrcmp(role, "preview") == 0 ? names.preview
                                                           : role;
        pf::Position p{name, spot.x, spot.y};
        // Only the view takes its size from here; the other controls bring theirs from the
        // window's own table.
        if (qstrcmp(role, "dw_1") == 0) {
            p.width = kViewSize[size_t(column)].width;
            p.height = kViewSize[size_t(column)].height;
        }
        positions.push_back(p);
    }
    return positions;
}

} // namespace labels
