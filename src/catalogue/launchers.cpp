#include "catalogue/launchers.h"

#include "catalogue/grid_commands.h"
#include "catalogue/main01.h"
#include "catalogue/product_id.h"

#include "labels/column/w_107.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"

namespace catalogue {

namespace {
// The opener of the label window held in the global variable `var`. A window
// that is open already only comes forward, so it is handed the new product:
// otherwise it would go on showing, and printing, the one it was opened on.
template <class W>
LabelOpener openerOf(QPointer<W>& var)
{
    return [&var](const pf::OptText& parm, pf::Window* parent) {
        const bool alreadyOpen = var && var->isOpen();
        pf::openWithParm(var, parm, parent);
        if (alreadyOpen && var)
            var->showProduct(parm);
    };
}

void wire(Main01& w, pf::CommandButton* button, LabelOpener open)
{
    button->clicked = [&w, open = std::move(open)] { launchLabelWindow(w, open); };
}
} // namespace

void launchLabelWindow(Main01& w, const LabelOpener& open)
{
    w.dw_1->acceptText();
    if (!saveCommand(w))
        return;
    const long row = w.dw_1->getRow();
    if (row < 1)
        return; // no product to show
    const ProductIdParm cs001 = productIdParm(w.dw_1->getItemNumber(row, QStringLiteral("id")));
    if (!cs001.readable || !open)
        return;
    open(cs001.text, &w);
}

void wireLaunchers(Main01& w)
{
    wire(w, w.cb_1, openerOf(w_102));
    wire(w, w.cb_3, openerOf(w_103));
    wire(w, w.cb_5, openerOf(w_104));
    wire(w, w.cb_9, openerOf(w_105));
    wire(w, w.cb_15, openerOf(w_106));
    wire(w, w.cb_23, openerOf(w_112));
    wire(w, w.cb_18, openerOf(w_107));
    // The two- to four-across windows arrive with the column-label work; until
    // then their launchers accept and save but open nothing.
    const LabelOpener notYet;
    wire(w, w.cb_19, notYet); // w_108
    wire(w, w.cb_20, notYet); // w_109
    wire(w, w.cb_21, notYet); // w_110
    wire(w, w.cb_22, notYet); // w_111
}

} // namespace catalogue
