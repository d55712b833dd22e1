/*
 * Holds what label windows share: the layout key, the current product and the common controls.
 * buildLabelWindow() must run first, since takeProduct() writes to st_1 and retrieveOwnProduct()
 * reads through dw_1 with the id last taken.
 */
#include "labels/common/label_window.h"

#include "frame/frame.h"

LabelWindow::LabelWindow(const QString& className, const QString& layoutKey)
    : pf::Window(className), m_layoutKey(layoutKey)
{
}

void LabelWindow::takeProduct(const pf::OptText& parm)
{
    m_productId = pf::textToInteger(parm);
    // A null parameter shows as empty text.
    st_1->setText(parm.value_or(QString()));
}

void LabelWindow::takeProduct(const pf::OptInt& id)
{
    m_productId = id;
    st_1->setText(pf::integerToText(id).value_or(QString()));
}

long LabelWindow::retrieveOwnProduct()
{
    // Without a product id the retrieve still runs, with a null argument.
    return dw_1->retrieve(m_productId ? QVariant(*m_productId) : QVariant());
}

void LabelWindow::buildLabelWindow(const pf::ControlTable& controls,
                                   const pf::CommandTable& commands,
                                   const QString& printButtonName)
{
    // Controls must exist before keep() and wireCommands() look them up by name.
    pf::buildControls(*this, controls);
    keep(dw_1, QStringLiteral("dw_1"));
    keep(sle_1, QStringLiteral("sle_1"));
    keep(sle_2, QStringLiteral("sle_2"));
    keep(st_1, QStringLiteral("st_1"));
    keep(ddlb_fontcolor, QStringLiteral("ddlb_fontcolor"));
    keep(ddlb_fontnamelise, QStringLiteral("ddlb_fontnamelise"));
    keep(ddlb_fontsizelist, QStringLiteral("ddlb_fontsizelist"));
    keep(printButton, printButtonName);
    pf::wireCommands(*this, commands);
    dw_1->other = frame::wheelGuard;
}
