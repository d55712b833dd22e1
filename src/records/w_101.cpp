#include "records/w_101.h"

#include "app/globals.h"
#include "catalogue/enter_as_tab.h"
#include "catalogue/main01.h"
#include "catalogue/save_sequence.h"
#include "frame/frame.h"
#include "labels/print/label_print.h"
#include "platform/core/colour.h"
#include "platform/runtime/control_table.h"
#include "platform/runtime/message.h"

QPointer<W101> w_101;

namespace {
const QString layoutKey = QStringLiteral("d101");
constexpr qint64 background = 15780518; // light blue
} // namespace

W101::W101() : pf::Window(QStringLiteral("w_101"))
{
    setTitle(QStringLiteral("数据修改 d101"));
    setSize(2926, 1796);
    setResizable(true);
    setCentered(true);
    setBackColor(background);
}

void W101::create()
{
    const pf::FontStyle arial12 = pf::arial(12);
    const pf::FontStyle song11 = pf::songTi(11);
    pf::buildControls(*this, {
        pf::button("cb_9", QStringLiteral("预览模式"), {443, 32, 398, 104}, 50).withFont(arial12),
        pf::button("cb_10", QStringLiteral("编辑模式"), {32, 28, 398, 104}, 40).withFont(arial12),
        pf::button("cb_6", QStringLiteral("保存调整格式"), {1198, 24, 576, 108}, 30).withFont(song11),
        pf::button("cb_2", QStringLiteral("退出"), {2478, 24, 352, 108}, 20).withFont(song11),
        pf::button("cb_3", QStringLiteral("保存"), {1774, 24, 352, 108}, 30).withFont(song11),
        pf::button("cb_1", QStringLiteral("打印"), {2126, 24, 352, 108}, 10).withFont(song11),
        pf::text("st_2", QStringLiteral("流水号:"), {59, 44, 283, 72}).withFont(song11)
            .withTextColour(255).aligned(pf::TextAlign::Right).withBackColour(background).hide(),
        pf::text("st_1", QStringLiteral("none"), {357, 36, 411, 72}).withFont(song11)
            .withTextColour(pf::kWindowTextColour).withBackColour(background).hide(),
        pf::view("dw_1", {5, 156, 2853, 1504}, 10),
    });
    PF_KEEP(cb_9);
    PF_KEEP(cb_10);
    PF_KEEP(cb_6);
    PF_KEEP(cb_2);
    PF_KEEP(cb_3);
    PF_KEEP(cb_1);
    PF_KEEP(st_2);
    PF_KEEP(st_1);
    PF_KEEP(dw_1);

    pf::wireCommands(*this, {
        {"cb_9", [this] { labels::previewMode(*dw_1, false); }},
        {"cb_10", [this] { labels::editMode(*dw_1, false); }},
        {"cb_6", [this] { frame::layoutSave(dw_1, layoutKey); }},
        {"cb_2", [this] { frame::closeCommand(*this); }},
        {"cb_3", [this] { records::saveRecord(*this); }},
        {"cb_1", [this] { labels::printView(*dw_1, false); }},
    });
    dw_1->other = frame::wheelGuard;
    dw_1->ue_enter = [this] { return catalogue::enterAsTab(*dw_1); };
}

void W101::open()
{
    frame::loadLayout(*dw_1, layoutKey);
    showProduct(pf::message().stringParm);
    dw_1->setRedraw(true);
}

void W101::showProduct(const pf::OptText& parm)
{
    // The whole 64-bit id: an id above 32,767 shows its own product. No id
    // retrieves no rows.
    productId = pf::textToInteger(parm);
    dw_1->retrieve(productId ? QVariant(*productId) : QVariant());
    dw_1->setFocus();
    st_1->setText(parm.value_or(QString()));
}

void W101::close()
{
    // The catalogue shows what was saved here; with main01 closed there is
    // nothing to reload.
    if (main01 && main01->isOpen())
        main01->triggerEvent(QStringLiteral("open"));
}

void W101::resize() { frame::refitView(this, dw_1, kRefitAllowance, p1, p2); }

namespace records {

bool saveRecord(W101& w) { return catalogue::saveSequence(*w.dw_1, *sqlca); }

} // namespace records
