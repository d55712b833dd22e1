#pragma once
// The large, medium and small label windows (w_102, w_103, w_104) share one set
// of controls: the product id shown after the red caption "流水号：", an
// editable picked-object box, the catalogue row number in st_prid. They differ
// in title, size, background, the creation order and places of their controls
// and in which style commands reload the label; each window gives those in a
// LabelWindowSetup.
#include "labels/single/single_label_base.h"

class SingleLabelWindow : public SingleLabelBase {
    Q_OBJECT
public:
    pf::StaticText* st_2 = nullptr;   // "流水号：", in red on the window's background
    pf::StaticText* st_prid = nullptr;

    void create() override;

protected:
    using SingleLabelBase::SingleLabelBase;

    pf::ControlTable family() const override;
    pf::CommandTable ownCommands() override;
    QString rowNumberBoxName() const override { return QStringLiteral("st_prid"); }
};
