/*
 * Builds a single-label window from its setup and hands open, product change and resize to shared
 * functions. The constructor only copies plain values out of the setup. The controls and their
 * commands come in create(), which also fetches the row number box; that pointer is null until
 * then, so create() has to run before open() and showProduct().
 */
#include "labels/single/single_label_base.h"

#include "frame/frame.h"
#include "labels/common/label_commands.h"
#include "labels/common/object_pick.h"

// The base is initialised before m_setup, so layoutKey is read before the move; the body has to
// read m_setup, as setup has been moved from.
SingleLabelBase::SingleLabelBase(const QString& className, labels::LabelWindowSetup setup)
    : LabelWindow(className, setup.layoutKey), m_setup(std::move(setup))
{
    setTitle(m_setup.title);
    setSize(m_setup.width, m_setup.height);
    setBackColor(m_setup.background);
    setResizable(true);
    setCentered(true);
    reloadAfterWeight = m_setup.reloadAfterWeight;
    reloadAfterAlignment = m_setup.reloadAfterAlignment;
    hasLayoutPicture = true;
}

bool SingleLabelBase::places(const char* name) const
{
    for (const pf::Placement& p : m_setup.controls)
        if (qstrcmp(p.name, name) == 0)
            return true;
    return false;
}

pf::CommandTable SingleLabelBase::commands()
{
    using namespace labels;
    pf::CommandTable c = {
        {"cb_10", on(this, editMode)},
        {"cb_9", on(this, previewMode)},
        {"cb_4", on(this, paperSetup)},
        {"cb_6", on(this, layoutSaveCommand)},
        {"cb_1", on(this, printLabel)},
        {"cb_11", on(this, boldCommand)},
        {"cb_12", on(this, normalCommand)},
        {"cb_13", on(this, leftCommand)},
        {"cb_14", on(this, centreCommand)},
        {"cb_15", on(this, rightCommand)},
        {"cb_16", on(this, colourCommand)},
        {"cb_7", on(this, lockCommand)},
        {"cb_8", on(this, unlockCommand)},
    };
    if (places("cb_17"))
        c.push_back({"cb_17", on(this, rotateCommand)});
    if (places("cb_18"))
        c.push_back({"cb_18", on(this, nextLabel)});
    // The returned table lives until the loop ends, so its entries can be moved out.
    for (pf::Command& own : ownCommands())
        c.push_back(std::move(own));
    return c;
}

void SingleLabelBase::create()
{
    // family() and ownCommands() are pure virtual here, so the constructor could not call them.
    buildLabelWindow(pf::arrange(family(), m_setup.controls), commands());
    keep(m_rowNumberBox, rowNumberBoxName());
    labels::attachObjectPick(*this);
}

void SingleLabelBase::open()
{
    labels::singleLabelOpen(*this, m_setup.layoutKey, m_rowNumberBox, m_setup.pictureStep);
}

void SingleLabelBase::showProduct(const pf::OptText& parm)
{
    labels::singleLabelShowProduct(*this, parm, m_rowNumberBox);
}

void SingleLabelBase::resize()
{
    frame::refitView(this, dw_1, m_setup.allowance, p1, p2);
}
