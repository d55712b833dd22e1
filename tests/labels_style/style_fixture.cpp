#include "style_fixture.h"

#include "app/globals.h"
#include "labels/column/w_107.h"
#include "labels/single/w_102.h"
#include "labels/single/w_103.h"
#include "labels/single/w_104.h"
#include "labels/single/w_105.h"
#include "labels/single/w_106.h"
#include "labels/single/w_112.h"
#include "platform/report/view/view_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <stdexcept>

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

template <class W>
StyleWindow windowOf(const char* key, QPointer<W>& var, const char* font, bool rotate, bool lock)
{
    return {key,
            [&var](const pf::OptText& parm) -> LabelWindow* { return pf::openWithParm(var, parm, main01.data()); },
            buttons(font, rotate, lock), [&var]() -> LabelWindow* { return var.data(); }};
}

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

const std::vector<StyleWindow>& styleWindows()
{
    static const std::vector<StyleWindow> all = {
        windowOf("w_102", w_102, "cb_3", true, true), windowOf("w_103", w_103, "cb_3", true, true),
        windowOf("w_104", w_104, "cb_3", false, true), windowOf("w_105", w_105, "cb_2", true, true),
        windowOf("w_106", w_106, "cb_2", true, true), windowOf("w_112", w_112, "cb_2", true, true),
        windowOf("w_107", w_107, "cb_2", false, false)};
    return all;
}

const StyleWindow& styleWindow(const QString& key)
{
    for (const auto& w : styleWindows())
        if (key == QLatin1String(w.key))
            return w;
    throw std::out_of_range("no such label window");
}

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
    LabelWindow* w = styleWindow(key).open(QString::number(firstId));
    pump();
    if (w && w->dw_1 && w->dw_1->dataObject().isEmpty())
        return nullptr;   // a window whose open does not load its layout yet
    return w;
}

void StyleTest::drag(LabelWindow* w, QPoint from, QPoint to)
{
    QWidget* viewport = w->dw_1->viewWidget()->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i)
        sendMouse(viewport, QEvent::MouseMove, from + step * i, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    pump();
}

} // namespace test
