#pragma once
// Binds a label window's buttons to the commands they run. The windows name
// the same commands on differently named buttons; each gives its own here
// (null where it has no such button).
#include <QString>

class LabelWindow;
namespace pf { class CommandButton; }

namespace labels {

struct LabelCommandButtons {
    pf::CommandButton* editMode = nullptr;      // "编辑模式"
    pf::CommandButton* previewMode = nullptr;   // "预览模式"
    pf::CommandButton* paperSetup = nullptr;    // "纸张设定"
    pf::CommandButton* layoutSave = nullptr;    // "保存调整格式"
    pf::CommandButton* print = nullptr;         // "打印"
    pf::CommandButton* close = nullptr;         // "退出"
    pf::CommandButton* rotate = nullptr;        // "反转180度"
    pf::CommandButton* next = nullptr;          // "下一张"
    pf::CommandButton* bold = nullptr;          // "粗体"
    pf::CommandButton* normal = nullptr;        // "细体"
    pf::CommandButton* left = nullptr;          // "左"
    pf::CommandButton* centre = nullptr;        // "中"
    pf::CommandButton* right = nullptr;         // "右"
    pf::CommandButton* colour = nullptr;        // "颜色"
    pf::CommandButton* lock = nullptr;          // "锁定"
    pf::CommandButton* unlock = nullptr;        // "解锁"
    pf::CommandButton* font = nullptr;          // "设置字体"
    pf::CommandButton* batch = nullptr;         // "批打"
};

enum class PrintKind { HidePicture, Plain };

// Wire the buttons, the wheel guard and the object pick of dw_1.
// batchRowsPerStep: 1 for the batch print, 2 for the price-reduction one.
void wireLabelCommands(LabelWindow& w, const LabelCommandButtons& b, const QString& layoutKey,
                       PrintKind print, int batchRowsPerStep);

} // namespace labels
