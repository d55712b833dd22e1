/*
 * Connects the label buttons to their windows through one common launch. launcherCommands pairs a
 * control name with the opener of one window, and launchOnChosenProduct runs the checks and the
 * save before it calls that opener. What crosses the save is the product's id, not its row number,
 * because the save fills the grid again.
 */
#include "catalogue/launchers.h"

#include "catalogue/grid_commands.h"
#include "catalogue/main01.h"
#include "catalogue/product_id.h"
#include "platform/runtime/dialogs.h"

#include "labels/column/w_107.h"
#include "labels/column/w_108.h"
#include "labels/column/w_109.h"
#include "labels/column/w_110.h"
#include "labels/column/w_111.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"

namespace catalogue {

namespace {
const QString kTitle = QStringLiteral("提示信息");
} // namespace

void launchOnChosenProduct(Main01& w, const ProductOpener& open)
{
    pf::ReportView& grid = *w.dw_1;
    // An edit still open in a cell has to reach the grid first, or the id read below could be the
    // old one.
    grid.acceptText();
    // The product the user chose, before the save retrieves the grid anew.
    const long row = grid.getRow();
    if (row < 1) {
        pf::messageBox(kTitle, QStringLiteral("请先在商品列表中选择一个商品。"));
        return;
    }
    const pf::OptInt id = productIdAt(grid, row);
    if (!id) {
        pf::messageBox(kTitle, QStringLiteral("第 %1 行的商品没有流水号，请先填写流水号。").arg(row));
        return;
    }
    if (!saveCommand(w))
        return;
    // Id 57 may have left row 8 for row 3, or be gone, which gives 0.
    if (rowOfProduct(grid, *id) < 1) {
        pf::messageBox(kTitle, QStringLiteral("找不到流水号为 %1 的商品。").arg(*id));
        return;
    }
    // Calling an empty std::function would throw.
    if (open)
        open(QString::number(*id), &w);
}

pf::CommandTable launcherCommands(Main01& w)
{
    // The commands run after this function has returned, so they hold the window's pointer by
    // value and own their opener.
    Main01* self = &w;
    const auto launch = [self](ProductOpener open) {
        return [self, open = std::move(open)] { launchOnChosenProduct(*self, open); };
    };
    return {
        {"cb_1", launch(openerOf(w_102))},  {"cb_3", launch(openerOf(w_103))},
        {"cb_5", launch(openerOf(w_104))},  {"cb_9", launch(openerOf(w_105))},
        {"cb_15", launch(openerOf(w_106))}, {"cb_23", launch(openerOf(w_112))},
        {"cb_18", launch(openerOf(w_107))}, {"cb_19", launch(openerOf(w_108))},
        {"cb_20", launch(openerOf(w_109))}, {"cb_21", launch(openerOf(w_110))},
        {"cb_22", launch(openerOf(w_111))},
    };
}

} // namespace catalogue
