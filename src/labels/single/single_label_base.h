#pragma once
// What the six single-label windows share: built from their family's control
// table arranged by a LabelWindowSetup, opened by the single-label open,
// refitted with their own allowance. Each family (plain labels, price-reduction
// labels) gives its controls, its commands and the box that shows the
// catalogue row number.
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
    pf::StaticText* rowNumberBox() const { return m_rowNumberBox; }

protected:
    SingleLabelBase(const QString& className, labels::LabelWindowSetup setup);
    // The family's controls (places come from the setup), the commands its
    // buttons run beside those every single-label window has on the same
    // buttons, and the name of its row number box.
    virtual pf::ControlTable family() const = 0;
    virtual pf::CommandTable ownCommands() = 0;
    virtual QString rowNumberBoxName() const = 0;
    // Whether this window of the family has the control (w_104 has no rotate
    // button, w_112 no next-label button): their commands are wired only there.
    bool places(const char* name) const;

    labels::LabelWindowSetup m_setup;

private:
    pf::CommandTable commands();

    pf::StaticText* m_rowNumberBox = nullptr;
};
