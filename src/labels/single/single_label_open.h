#pragma once
// The open of the single-label windows: load the window's layout, retrieve the
// product the window was opened on, hide the layout picture p_1, and show the
// product id (st_1) and the catalogue row number (rowBox).
#include "platform/core/values.h"
#include <QString>

class LabelWindow;
namespace pf { class StaticText; }

namespace labels {

// Whether p_1 is hidden before the view takes the focus (the large
// price-reduction window) or after it (the others). Either way the label is
// painted once, without the picture.
enum class PictureStep { AfterFocus, BeforeFocus };

void singleLabelOpen(LabelWindow& w, const QString& layoutKey, pf::StaticText* rowBox,
                     PictureStep pictureStep = PictureStep::AfterFocus);

// The product part of that open, for a window that is already open: retrieve
// the product whose id is parm and show its id and catalogue row number. The
// layout, and whatever the user adjusted in it, stays as it is.
void singleLabelShowProduct(LabelWindow& w, const pf::OptText& parm, pf::StaticText* rowBox);

} // namespace labels
