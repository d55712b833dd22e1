#include "records/w_jdt.h"

#include "platform/core/colour.h"
#include "platform/runtime/control_table.h"

QPointer<WJdt> w_jdt;

namespace {
constexpr qint64 windowText = pf::kWindowTextColour;
constexpr qint64 buttonFace = pf::kButtonFaceColour;
} // namespace

WJdt::WJdt() : pf::Window(QStringLiteral("w_jdt"))
{
    setTitle(QStringLiteral("保存"));
    setSize(1435, 448);
    setKind(pf::WindowKind::Popup);
    setResizable(false);
    setCentered(true);
    setBackColor(buttonFace);
}

void WJdt::create()
{
    const pf::FontSpec song10{QStringLiteral("宋体"), 10, 400, 134};
    const pf::FontSpec song12Bold{QStringLiteral("宋体"), 12, 700, 134};
    pf::buildControls(*this, {
        pf::text("st_2", QStringLiteral("none"), {608, 212, 165, 68}).withFont(song10)
            .aligned(pf::TextAlign::Right).withTextColour(windowText).withBackColour(buttonFace),
        pf::progress("hpb_1", {114, 204, 1207, 80}),
        pf::text("st_1", QString(), {110, 56, 1207, 100}).withFont(song12Bold)
            .aligned(pf::TextAlign::Right).withTextColour(windowText).withBackColour(buttonFace),
    });
    keep(st_2, "st_2");
    keep(hpb_1, "hpb_1");
    keep(st_1, "st_1");
    hpb_1->setRange(0, 100);
    hpb_1->setStep(5);
}
