#pragma once
// What the label commands (print, preview, next label, batch, style) need of a
// label window. Each label window builds these controls in its own creation
// order; the members here are filled by that create().
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

class LabelWindow : public pf::Window {
    Q_OBJECT
public:
    using pf::Window::Window;

    pf::ReportView* dw_1 = nullptr;             // the label
    pf::SingleLineEdit* sle_1 = nullptr;        // the picked object
    pf::SingleLineEdit* sle_2 = nullptr;        // batch count
    pf::StaticText* st_1 = nullptr;             // the window's own product id, as text
    pf::DropDownList* ddlb_fontcolor = nullptr;
    pf::DropDownList* ddlb_fontnamelise = nullptr;
    pf::DropDownList* ddlb_fontsizelist = nullptr;
    pf::CommandButton* printButton = nullptr;   // "打印" (cb_1), the batch posts clicks to it

    // Single-label windows hide and show the layout picture p_1.
    bool hasLayoutPicture = true;
    // Whether the weight ("粗体", "细体") and the alignment ("左", "中", "右")
    // commands retrieve the label again after their change: not in the large
    // label window, only the weight commands in the medium one, both elsewhere.
    bool reloadAfterWeight = true;
    bool reloadAfterAlignment = true;
    // One batch run or next-label step at a time.
    bool running = false;
    // Set by the print command when a job fails; a batch run stops on it.
    bool printFailed = false;
    // Workspace height and width kept by the view refit.
    qint16 p1 = 0, p2 = 0;

    // The window's own product id, read back from st_1 (null when st_1 holds no number).
    pf::OptInt productId() const;

    // A launcher hands this already open window a newly chosen product (parm is
    // its id as text): the window shows that product, keeping the layout and the
    // user's unsaved adjustments as they are. Windows whose open is not built
    // yet keep what they show.
    virtual void showProduct(const pf::OptText& parm) { (void)parm; }
};
