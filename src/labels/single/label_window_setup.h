#pragma once
// What distinguishes one single-label window from its siblings: title, size,
// background, layout key, refit allowance, open order, which style commands
// reload, and its controls' creation order with their places.
#include "labels/common/label_controls.h"
#include "labels/single/single_label_open.h"

#include <vector>

namespace labels {

struct LabelWindowSetup {
    QString title;
    int width = 0, height = 0;
    qint64 background = kButtonFace;
    QString layoutKey;          // d102 …
    int allowance = 400;        // the view refit's height allowance H
    PictureStep pictureStep = PictureStep::AfterFocus;
    bool reloadAfterWeight = true;
    bool reloadAfterAlignment = true;
    std::vector<pf::Placement> controls;   // creation order
};

} // namespace labels
