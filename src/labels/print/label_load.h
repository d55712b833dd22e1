#pragma once
// Loading a catalogue product into a label window, as the next-label step and
// the batch prints do, with the queued events (earlier print clicks, the
// user's input) let run in between: the window or main01 may close meanwhile.
#include "platform/core/values.h"

#include <QPointer>

class LabelWindow;

namespace labels {

// The window is open and so is the catalogue.
bool alive(const QPointer<LabelWindow>& w);
// Let queued events run; false when the window or main01 closed meanwhile.
bool yieldAlive(const QPointer<LabelWindow>& w);
// The window takes the product and its label is retrieved for it; false when
// the window or main01 closed meanwhile.
bool loadProduct(const QPointer<LabelWindow>& w, qint64 id);
// The same at once, with nothing else running in between.
void showProductNow(LabelWindow& w, const pf::OptInt& id);

} // namespace labels
