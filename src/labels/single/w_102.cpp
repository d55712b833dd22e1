/*
 * Describes the large label window as data and passes it to the shared window class. setup102()
 * fills in a new setup each time a window is constructed, so changing one window's copy does not
 * affect the next.
 */
#include "labels/single/w_102.h"

// Null until a window is assigned, and null again once that window is destroyed, so test it before
// use.
QPointer<W102> w_102;

using labels::LabelWindowSetup;

static LabelWindowSetup setup102()
{
    LabelWindowSetup s;
    s.title = QStringLiteral("大标签打印 d102");
    s.width = 3621;
    s.height = 2292;
    s.background = labels::kLargeLabelFace;
    s.layoutKey = QStringLiteral("d102");
    s.allowance = 400;
    // No weight or alignment button of the large label reloads it.
    s.reloadAfterWeight = false;
    // Colour and font commands ignore both flags and reload in any case.
    s.reloadAfterAlignment = false;
    // Each name must match one in SingleLabelWindow::family(). The top buttons stand edge to edge:
    // cb_4 ends at 896 + 302 = 1198, where cb_6 starts, and cb_6 ends at 1198 + 576 = 1774, where
    // cb_1 starts. Widening one means moving those to its right.
    s.controls = {
        {"cb_18", {3141, 20, 366, 108}, 50},
        {"cb_17", {2679, 24, 389, 104}, 50},
        {"cb_8", {2944, 144, 224, 104}, 60},
        {"cb_7", {2679, 144, 215, 104}, 50},
        {"cb_16", {2341, 144, 302, 100}, 110},
        {"ddlb_fontcolor", {1915, 152, 407, 372}, 110},
        {"cb_5", {2738, 256, 224, 108}, 60},
        {"sle_2", {2441, 260, 274, 100}, 60},
        {"st_7", {2368, 284, 69, 60}},
        {"st_prid", {2066, 260, 274, 100}},
        {"st_5", {1774, 272, 293, 72}},
        {"cb_15", {1742, 144, 146, 104}, 100},
        {"cb_14", {1577, 144, 146, 104}, 90},
        {"cb_13", {1413, 144, 146, 104}, 80},
        {"cb_12", {1184, 144, 210, 104}, 70},
        {"cb_11", {951, 144, 210, 104}, 60},
        {"cb_3", {1390, 252, 357, 108}, 30},
        {"ddlb_fontsizelist", {1147, 252, 242, 1424}, 20},
        {"st_4", {960, 264, 165, 72}},
        {"ddlb_fontnamelise", {544, 256, 407, 452}, 20},
        {"st_3", {352, 272, 178, 72}},
        {"sle_1", {78, 268, 251, 72}, 50},
        {"cb_9", {443, 32, 398, 104}, 40},
        {"cb_10", {32, 28, 398, 104}, 30},
        {"cb_2", {2126, 24, 352, 108}, 20},
        {"cb_4", {896, 24, 302, 108}, 30},
        {"cb_6", {1198, 24, 576, 108}, 20},
        {"cb_1", {1774, 24, 352, 108}, 10},
        {"st_2", {5, 168, 416, 72}},
        {"st_1", {466, 164, 411, 72}},
        {"dw_1", {5, 384, 3552, 1752}, 10},
    };
    return s;
}

W102::W102() : SingleLabelWindow(QStringLiteral("w_102"), setup102()) {}
