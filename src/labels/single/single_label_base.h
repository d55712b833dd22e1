#pragma once
// What the six single-label windows share: built from a LabelWindowSetup,
// opened by the single-label open, refitted with their own allowance. Each
// family (plain labels, price-reduction labels) names its controls, the box
// that shows the catalogue row number and the commands of its buttons.
#include "labels/common/label_window.h"
#include "labels/single/label_window_setup.h"

class SingleLabelBase : public LabelWindow {
    Q_OBJECT
public:
    void create() override;
    void open() override;
    void resize() override;
    void showProduct(const pf::OptText& parm) override;

    const labels::LabelWindowSetup& setup() const { return m_setup; }
    // The bordered box beside "打印行号" that shows the catalogue row number.
    virtual pf::StaticText* rowNumberBox() const = 0;

protected:
    SingleLabelBase(const QString& className, labels::LabelWindowSetup setup);
    // Build the control of that name at its place; called in creation order.
    virtual void createControl(const QString& name, const labels::Place& p) = 0;
    virtual void wireCommands() = 0;

    labels::LabelWindowSetup m_setup;
};
