#pragma once
// The open of the single-label windows: load the window's layout, retrieve the
// product the window was opened on, hide the layout picture p_1, and show the
// product id (st_1) and the catalogue row number (rowBox).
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

} // namespace labels
