// Preview and edit mode, print and paper setup.
#include "labels/print/label_print.h"
#include "labels/common/label_window.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"

#include <QString>

namespace labels {

void previewMode(pf::ReportView& view, bool layoutPicture)
{
    // Answers are not looked at: a layout without p_1 still switches modes.
    view.modify(QStringLiteral("datawindow.print.preview= yes"));
    view.modify(QStringLiteral("datawindow.print.preview.Rulers= yes"));
    if (layoutPicture)
        view.modify(QStringLiteral("p_1.visible= 1"));
}

void editMode(pf::ReportView& view, bool layoutPicture)
{
    view.modify(QStringLiteral("datawindow.print.preview= no"));
    view.modify(QStringLiteral("datawindow.print.preview.Rulers= no"));
    if (layoutPicture)
        view.modify(QStringLiteral("p_1.visible= 0"));
}

bool printView(pf::ReportView& view, bool hideLayoutPicture)
{
    if (hideLayoutPicture)
        view.modify(QStringLiteral("p_1.visible= 0"));
    // print answers -1 both for a failed job and for one the user cancelled;
    // only a failure carries a reason, and only a failure is worth a message.
    if (view.print(true) != -1)
        return true;
    const QString reason = view.lastError();
    if (reason.isEmpty())
        return true;
    reportPrintFailure(reason);
    return false;
}

void reportPrintFailure(QString reason)
{
    const QString prefix = QStringLiteral("打印失败：");
    if (!reason.startsWith(prefix))
        reason.prepend(prefix);
    pf::messageBox(QStringLiteral("提示信息"), reason);
}

void previewMode(LabelWindow& w) { previewMode(*w.dw_1, w.hasLayoutPicture); }
void editMode(LabelWindow& w) { editMode(*w.dw_1, w.hasLayoutPicture); }

void printLabel(LabelWindow& w)
{
    if (!printView(*w.dw_1, w.hasLayoutPicture))
        w.printFailed = true;
}

void plainPrint(LabelWindow& w)
{
    if (!printView(*w.dw_1, false))
        w.printFailed = true;
}

void paperSetup(LabelWindow&)
{
    // The choice belongs to the one application-wide printer; nothing to read back.
    pf::dialogs().printSetup();
}

} // namespace labels
