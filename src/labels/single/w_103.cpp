/*
 * Describes the medium label window as data for the shared window class, which does the building,
 * opening and printing. It differs from the large one in its reload choice, allowance and control
 * order as well as in its sizes.
 */
#include "labels/single/w_103.h"

QPointer<W103> w_103;

using labels::LabelWindowSetup;

static LabelWindowSetup setup103()
{
    LabelWindowSetup s;
    s.title = QStringLiteral("中标签打印 d103");
    s.width = 3579;
    s.height = 2324;
    // No background is set, so the setup's default stands; family() uses that same value behind
    // the product id and its caption.
    s.layoutKey = QStringLiteral("d103");
    s.allowance = 200;
    // Only the weight buttons reload the medium label.
    s.reloadAfterWeight = true;
    // After an alignment command the changed layout simply stays in the view, while bold and
    // normal also retrieve the product again and focus the view.
    s.reloadAfterAlignment = false;
    // The order differs from the large window's: the colour list comes before cb_16, and st_2
    // comes last, after the label view. Keep it when editing places.
    s.controls = {
        {"cb_18", {3113, 32, 366, 108}, 50},
        {"cb_17", {2638, 24, 389, 104}, 50},
        {"cb_8", {2898, 136, 224, 104}, 130},
        {"cb_7", {2633, 136, 215, 104}, 50},
        {"ddlb_fontcolor", {1856, 144, 407, 372}, 120},
        {"cb_16", {2281, 136, 302, 100}, 110},
        {"cb_5", {2697, 248, 224, 108}, 30},
        {"sle_2", {2400, 252, 274, 100}, 30},
        {"st_7", {2327, 276, 69, 60}},
        {"st_prid", {2025, 252, 274, 100}},
        {"st_5", {1733, 264, 293, 72}},
        {"cb_15", {1701, 136, 146, 104}, 100},
        {"cb_14", {1536, 136, 146, 104}, 90},
        {"cb_13", {1371, 136, 146, 104}, 80},
        {"cb_12", {1143, 136, 210, 104}, 70},
        {"cb_11", {910, 136, 210, 104}, 60},
        {"cb_3", {1349, 244, 357, 108}, 30},
        {"ddlb_fontsizelist", {1106, 244, 242, 1424}, 20},
        {"st_4", {919, 256, 165, 72}},
        {"ddlb_fontnamelise", {503, 248, 407, 452}, 20},
        {"st_3", {311, 264, 178, 72}},
        {"sle_1", {41, 260, 251, 72}, 50},
        {"cb_9", {448, 28, 398, 104}, 40},
        {"cb_10", {37, 24, 398, 104}, 30},
        {"cb_2", {2130, 24, 352, 108}, 20},
        {"cb_4", {887, 24, 302, 108}, 30},
        {"cb_6", {1193, 24, 576, 108}, 20},
        {"cb_1", {1774, 24, 352, 108}, 10},
        {"st_1", {421, 148, 411, 72}},
        {"dw_1", {0, 368, 3506, 1836}, 10},
        {"st_2", {46, 152, 416, 72}},
    };
    return s;
}

W103::W103() : SingleLabelWindow(QStringLiteral("w_103"), setup103()) {}
