#include "labels/single/single_label_base.h"
#include "frame/frame.h"

SingleLabelBase::SingleLabelBase(const QString& className, labels::LabelWindowSpec spec)
    : LabelWindow(className), m_spec(std::move(spec))
{
    setTitle(m_spec.title);
    setSize(m_spec.width, m_spec.height);
    setBackColor(m_spec.background);
    setResizable(true);
    setCentered(true);
    reloadAfterWeight = m_spec.reloadAfterWeight;
    reloadAfterAlignment = m_spec.reloadAfterAlignment;
    hasLayoutPicture = true;
}

void SingleLabelBase::create()
{
    for (const auto& [name, place] : m_spec.controls)
        createControl(QString::fromLatin1(name), place);
    wireCommands();
}

void SingleLabelBase::open()
{
    labels::singleLabelOpen(*this, m_spec.layoutKey, rowNumberBox(), m_spec.pictureStep);
}

void SingleLabelBase::resize()
{
    frame::refitView(this, dw_1, m_spec.allowance, p1, p2);
}
