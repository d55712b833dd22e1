#include "style_fixture.h"

#include "platform/report/view/view_widget.h"

#include "support/mouse.h"

namespace test {

namespace {

// The buttons of the single-label windows; fontButton and the missing ones differ.
std::function<const char*(Command)> buttons(const char* font, bool rotate, bool lock)
{
    return [=](Command c) -> const char* {
        switch (c) {
        case Command::Colour: return "cb_16";
        case Command::Font: return font;
        case Command::Bold: return "cb_11";
        case Command::Normal: return "cb_12";
        case Command::Left: return "cb_13";
        case Command::Centre: return "cb_14";
        case Command::Right: return "cb_15";
        case Command::Rotate: return rotate ? "cb_17" : nullptr;
        case Command::Lock: return lock ? "cb_7" : nullptr;
        case Command::Unlock: return lock ? "cb_8" : nullptr;
        }
        return nullptr;
    };
}

StyleWindow windowOf(const char* key, const char* font, bool rotate, bool lock)
{
    return {key, buttons(font, rotate, lock), labelWindowKind(QString::fromLatin1(key)).current};
}

} // namespace

const std::vector<StyleWindow>& styleWindows()
{
    static const std::vector<StyleWindow> all = {
        windowOf("w_102", "cb_3", true, true),  windowOf("w_103", "cb_3", true, true),
        windowOf("w_104", "cb_3", false, true), windowOf("w_105", "cb_2", true, true),
        windowOf("w_106", "cb_2", true, true),  windowOf("w_112", "cb_2", true, true),
        windowOf("w_107", "cb_2", false, false)};
    return all;
}

const StyleWindow& styleWindow(const QString& key) { return kindByKey(styleWindows(), key); }

void StyleTest::SetUp()
{
    ShopFixture::SetUp();
    startProgram();
    ASSERT_TRUE(main01);
    ASSERT_GE(main01->dw_1->rowCount(), 2);
    firstId = qint64(*main01->dw_1->getItemNumber(1, "id"));
    otherId = qint64(*main01->dw_1->getItemNumber(2, "id"));
}

LabelWindow* StyleTest::open(const QString& key)
{
    LabelWindow* w = labelWindowKind(key).openIn(QString::number(firstId), main01.data());
    pump();
    if (w && w->dw_1 && w->dw_1->dataObject().isEmpty())
        return nullptr;   // a window whose open does not load its layout yet
    return w;
}

void StyleTest::drag(LabelWindow* w, QPoint from, QPoint to)
{
    dragLeft(w->dw_1->viewWidget()->viewport(), from, to);
    pump();
}

} // namespace test
