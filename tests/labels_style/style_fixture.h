#pragma once
// The label windows that carry the style commands, opened on a demo product,
// with the names of their style buttons.
#include "catalogue/main01.h"
#include "labels/common/label_window.h"
#include "shop_fixture.h"
#include "support/control_lookup.h"
#include "support/label_windows.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace test {

enum class Command { Colour, Font, Bold, Normal, Left, Centre, Right, Rotate, Lock, Unlock };

struct StyleWindow {
    const char* key;
    // The button of each command in this window; null where the window has none.
    std::function<const char*(Command)> buttonOf;
    std::function<LabelWindow*()> current;   // the window's global variable
};

// w_102, w_103, w_104, w_105, w_106, w_112, w_107 … w_111.
const std::vector<StyleWindow>& styleWindows();
const StyleWindow& styleWindow(const QString& key);


class StyleTest : public ShopFixture {
protected:
    void SetUp() override;

public:
    // Open a window on the first product of the demo catalogue; null when the
    // window's open loads no layout.
    LabelWindow* open(const QString& key);
    qint64 firstId = 0;
    qint64 otherId = 0;   // another product, for the window parameter

    // Drag with the left button held, as the user does, in the view's viewport.
    void drag(LabelWindow* w, QPoint from, QPoint to);
};

} // namespace test
