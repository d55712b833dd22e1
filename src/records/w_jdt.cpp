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
    const pf::FontStyle song10 = pf::songTi(10);
    const pf::FontStyle song12Bold = pf::songTi(12, 700);
    pf::buildControls(*this, {
        pf::text("st_2", QStringLiteral("none"), {608, 212, 165, 68}).withFont(song10)
            .aligned(pf::TextAlign::Right).withTextColour(windowText).withBackColour(buttonFace),
        pf::progress("hpb_1", {114, 204, 1207, 80}),
        pf::text("st_1", QString(), {110, 56, 1207, 100}).withFont(song12Bold)
            .aligned(pf::TextAlign::Right).withTextColour(windowText).withBackColour(buttonFace),
    });
    PF_KEEP(st_2);
    PF_KEEP(hpb_1);
    PF_KEEP(st_1);
    hpb_1->setRange(0, 100);
    hpb_1->setStep(5);
}
