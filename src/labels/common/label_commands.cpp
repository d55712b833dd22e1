#include "labels/common/label_commands.h"
#include "frame/frame.h"
#include "labels/common/label_window.h"
#include "labels/common/object_pick.h"
#include "labels/print/label_print.h"
#include "labels/style/label_style.h"
#include <functional>

namespace labels {

void wireLabelCommands(LabelWindow& w, const LabelCommandButtons& b, const QString& layoutKey,
                       PrintKind print, int batchRowsPerStep)
{
    const auto on = [](pf::CommandButton* button, std::function<void()> f) {
        if (button)
            button->clicked = std::move(f);
    };
    LabelWindow* win = &w;
    on(b.editMode, [win] { editMode(*win); });
    on(b.previewMode, [win] { previewMode(*win); });
    on(b.paperSetup, [win] { paperSetup(*win); });
    on(b.layoutSave, [win, layoutKey] { frame::layoutSave(win->dw_1, layoutKey); });
    if (print == PrintKind::HidePicture)
        on(b.print, [win] { printLabel(*win); });
    else
        on(b.print, [win] { plainPrint(*win); });
    pf::CommandButton* closeButton = b.close;
    on(b.close, [closeButton] { frame::closeCommand(closeButton); });
    on(b.rotate, [win] { rotateCommand(*win); });
    on(b.next, [win] { nextLabel(*win); });
    on(b.bold, [win] { boldCommand(*win); });
    on(b.normal, [win] { normalCommand(*win); });
    on(b.left, [win] { leftCommand(*win); });
    on(b.centre, [win] { centreCommand(*win); });
    on(b.right, [win] { rightCommand(*win); });
    on(b.colour, [win] { colourCommand(*win); });
    on(b.lock, [win] { lockCommand(*win); });
    on(b.unlock, [win] { unlockCommand(*win); });
    on(b.font, [win] { fontCommand(*win); });
    on(b.batch, [win, batchRowsPerStep] { batchPrint(*win, batchRowsPerStep); });

    if (w.dw_1)
        w.dw_1->other = frame::wheelGuard;
    attachObjectPick(w);
}

} // namespace labels
