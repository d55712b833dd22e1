#include "labels/single/single_label_base.h"
#include "frame/frame.h"

SingleLabelBase::SingleLabelBase(const QString& className, labels::LabelWindowSetup setup)
    : LabelWindow(className), m_setup(std::move(setup))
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

void SingleLabelBase::create()
{
    for (const auto& [name, place] : m_setup.controls)
        createControl(QString::fromLatin1(name), place);
    wireCommands();
}

void SingleLabelBase::open()
{
    labels::singleLabelOpen(*this, m_setup.layoutKey, rowNumberBox(), m_setup.pictureStep);
}

void SingleLabelBase::showProduct(const pf::OptText& parm)
{
    labels::singleLabelShowProduct(*this, parm, rowNumberBox());
}

void SingleLabelBase::resize()
{
    frame::refitView(this, dw_1, m_setup.allowance, p1, p2);
}
