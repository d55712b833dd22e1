#include "catalogue/grid_commands.h"

#include "app/globals.h"
#include "catalogue/f_getsum.h"
#include "catalogue/launchers.h"
#include "catalogue/main01.h"
#include "catalogue/product_id.h"
#include "catalogue/save_sequence.h"
#include "records/w_101.h"
#include "records/w_intput.h"
#include "platform/runtime/dialogs.h"

#include <limits>

namespace catalogue {

void addCommand(Main01& w)
{
    w.iix = static_cast<qint32>(w.dw_1->insertRow(0));
    w.dw_1->scrollToRow(w.iix);
    w.dw_1->setFocus();
}

void deleteCommand(Main01& w)
{
    w.iix = static_cast<qint32>(w.dw_1->getRow());
    w.dw_1->deleteRow(w.iix);
}

namespace {

// Deleting every product cannot be undone and the button sits between "删除"
// and "保存": it runs only when the user says so.
bool deleteAllConfirmed()
{
    const qint32 products = f_getsum();
    return pf::askYesNo(QStringLiteral("提示信息"),
                        QStringLiteral("将删除商品库中全部 %1 个商品，删除后无法恢复。\n确实要全部删除吗？")
                            .arg(products))
        == pf::Answer::Yes;
}

} // namespace

void deleteAllCommand(Main01& w)
{
    if (!deleteAllConfirmed())
        return;
    const QString ls_sql = QStringLiteral("DELETE FROM  ba001");
    sqlca->setAutoCommit(true); // stays on for the rest of the run
    sqlca->executeImmediate(ls_sql);
    w.dw_1->setTransObject(sqlca);
    w.dw_1->retrieve(QStringLiteral("%"));
    w.dw_1->scrollToRow(w.iix);
}

bool saveCommand(Main01& w)
{
    pf::ReportView& grid = *w.dw_1;
    w.iix = static_cast<qint32>(grid.getRow());
    // The update takes in the cell being edited first; take it in now, so that an
    // id still being typed is the id the save comes back to.
    grid.acceptText();
    const pf::OptInt product = productIdAt(grid, grid.getRow());
    if (!saveSequence(grid, *sqlca))
        return false;
    grid.setTransObject(sqlca);
    grid.retrieve(QStringLiteral("%"));
    // Back to the same product; by row number only when that product is gone.
    const long row = product ? rowOfProduct(grid, *product) : 0;
    grid.scrollToRow(row > 0 ? row : w.iix);
    return true;
}

void jumpCommand(Main01& w)
{
    const pf::OptInt ii3 = pf::textToInteger(w.sle_1->text());
    // A number beyond the 32-bit row range is left alone rather than wrapped onto a row;
    // 0, negative and past-the-end numbers go to the grid, which ignores them.
    if (!ii3 || *ii3 < std::numeric_limits<qint32>::min() || *ii3 > std::numeric_limits<qint32>::max())
        return;
    w.dw_1->scrollToRow(static_cast<long>(*ii3));
}

void previousCommand(Main01& w) { w.dw_1->scrollPriorRow(); }

void nextCommand(Main01& w) { w.dw_1->scrollNextRow(); }

void importLauncher(Main01&)
{
    pf::open(w_intput); // no parameter, no parent: a window beside main01
}

void recordEditorLauncher(Main01& w)
{
    // Saved first like the label launchers: the reload when the editor closes
    // would otherwise throw the grid's pending edits away.
    const ProductOpener openEditor = openerOf(w_101);
    launchOnChosenProduct(w, [&w, openEditor](const pf::OptText& parm, pf::Window* parent) {
        w.iix = static_cast<qint32>(w.dw_1->getRow());
        openEditor(parm, parent);
    });
}

} // namespace catalogue
