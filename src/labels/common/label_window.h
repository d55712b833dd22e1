#pragma once
// A label window: a label, or a sheet of labels, for the window's own product,
// restyled, previewed and printed. Each label window is a control table and a
// command table; the members here are what the shared label commands reach.
#include "platform/report/view/report_view.h"
#include "platform/runtime/control_table.h"
#include "platform/runtime/window.h"

#include <type_traits>

namespace labels { struct BatchRun; }

class LabelWindow : public pf::Window {
    Q_OBJECT
public:
    pf::ReportView* dw_1 = nullptr;             // the label
    pf::SingleLineEdit* sle_1 = nullptr;        // the picked object
    pf::SingleLineEdit* sle_2 = nullptr;        // batch count
    pf::StaticText* st_1 = nullptr;             // the window's product id, as text
    pf::DropDownList* ddlb_fontcolor = nullptr;
    pf::DropDownList* ddlb_fontnamelise = nullptr;
    pf::DropDownList* ddlb_fontsizelist = nullptr;
    pf::CommandButton* printButton = nullptr;   // "打印"; the batch posts clicks to it

    // Single-label windows hide and show the layout picture p_1.
    bool hasLayoutPicture = true;
    // Whether the weight ("粗体", "细体") and the alignment ("左", "中", "右")
    // commands retrieve the label again after their change.
    bool reloadAfterWeight = true;
    bool reloadAfterAlignment = true;
    // One run at a time: a batch, a next-label step or a single print.
    bool running = false;
    // The run is a next-label step. A click on 打印 meanwhile is kept
    // (printAfterStep): the label then on show prints once the step ends.
    bool stepping = false;
    bool printAfterStep = false;
    // Set by the print command when a job fails; a batch run stops on it.
    bool printFailed = false;
    // The batch now printing the window's labels: the print command adds the
    // batch's jobs to it and leaves telling a refusal to the batch.
    labels::BatchRun* batch = nullptr;
    // Workspace height and width kept by the view refit.
    qint16 p1 = 0, p2 = 0;

    const QString& layoutKey() const { return m_layoutKey; }

    // The window's own product: every reload retrieves with it. Null when the
    // window was given no whole number.
    pf::OptInt productId() const { return m_productId; }
    // Take the product named by a window parameter: the id is kept as a
    // number, the text is shown in st_1 as it came.
    void takeProduct(const pf::OptText& parm);
    // Take a product id read from the catalogue (the next-label step, a batch).
    void takeProduct(const pf::OptInt& id);
    // Retrieve the label for the window's own product, as a whole 64-bit id
    // (an id above 32,767 shows its own product); no id retrieves no rows.
    long retrieveOwnProduct();

    // A launcher hands this already open window a newly chosen product: the
    // window shows that product, keeping the layout and the user's unsaved
    // adjustments as they are.
    virtual void showProduct(const pf::OptText& parm) = 0;

protected:
    LabelWindow(const QString& className, const QString& layoutKey);

    // Build the window's controls from its table, keep the shared members
    // (printButtonName names "打印"), wire the commands and the wheel guard.
    void buildLabelWindow(const pf::ControlTable& controls, const pf::CommandTable& commands,
                          const QString& printButtonName = QStringLiteral("cb_1"));

private:
    QString m_layoutKey;
    pf::OptInt m_productId;
};

namespace labels {
// A command-table entry that runs `command` on window `w`: a command of every
// label window, or one of the window's own kind.
template <class W>
std::function<void()> on(W* w, void (*command)(LabelWindow&))
{
    return [w, command] { command(*w); };
}
template <class W>
    requires(!std::is_same_v<W, LabelWindow>)
std::function<void()> on(W* w, void (*command)(std::type_identity_t<W>&))
{
    return [w, command] { command(*w); };
}
} // namespace labels
