#include "records/w_intput.h"

#include "app/globals.h"
#include "catalogue/main01.h"
#include "catalogue/save_sequence.h"
#include "frame/frame.h"
#include "platform/core/colour.h"
#include "platform/runtime/control_table.h"
#include "records/export_command.h"
#include "records/import_command.h"

QPointer<WIntput> w_intput;

namespace {
const QString kLayoutKey = QStringLiteral("dinput01");
const pf::FontStyle arial12 = pf::arial(12);
const pf::FontStyle song11 = pf::songTi(11);
} // namespace

WIntput::WIntput() : pf::Window(QStringLiteral("w_intput"))
{
    setTitle(QStringLiteral("EXCEL导入"));
    setSize(3173, 1552);
    setResizable(true);
    setCentered(true);
    setInitialState(pf::WindowState::Maximized);
    setBackColor(pf::kButtonFaceColour);
}

void WIntput::create()
{
    pf::buildControls(*this, {
        pf::button("cb_12", QStringLiteral("导出"), {1083, 24, 265, 108}, 30).withFont(song11),
        pf::button("cb_4", QStringLiteral("保存调整格式"), {2542, 24, 503, 104}, 20).withFont(arial12),
        pf::button("cb_3", QStringLiteral("退出"), {2181, 24, 357, 104}, 10).withFont(song11),
        pf::button("cb_2", QStringLiteral("保存"), {1824, 24, 357, 104}, 20).withFont(song11),
        pf::view("idw_dw", {18, 148, 3095, 1292}, 20).withoutHorizontalScrollBar(),
        pf::button("cb_1", QStringLiteral("数据导入"), {1467, 24, 357, 104}, 10).withFont(song11),
    });
    PF_KEEP(cb_12);
    PF_KEEP(cb_4);
    PF_KEEP(cb_3);
    PF_KEEP(cb_2);
    PF_KEEP(idw_dw);
    PF_KEEP(cb_1);
    pf::wireCommands(*this, {
        {"cb_12", [this] { records::exportCommand(*idw_dw); }},
        {"cb_4", [this] { frame::layoutSave(idw_dw, kLayoutKey); }},
        {"cb_3", [this] { frame::closeCommand(*this); }},
        {"cb_2", [this] { saveCommand(); }},
        {"cb_1", [this] { importCommand(); }},
    });
    // The import grid has no `other` handler: the mouse wheel scrolls it.
}

void WIntput::open()
{
    frame::loadLayout(*idw_dw, kLayoutKey);
    idw_dw->setFocus();
    idw_dw->scrollToRow(iix);
    idw_dw->setRedraw(true);
}

void WIntput::resize() { frame::refitView(this, idw_dw, kRefitAllowance, p1, p2); }

void WIntput::close()
{
    // main01 may have been closed while this window stayed open: nothing to refresh then.
    if (!main01 || !main01->isOpen() || !main01->dw_1) return;
    main01->dw_1->setTransObject(sqlca);
    main01->dw_1->retrieve(QStringLiteral("%"));
    main01->dw_1->scrollToRow(1);
}

void WIntput::importCommand()
{
    // Rows added after a save would otherwise never reach the catalogue.
    if (records::importCommand(*idw_dw) > 0) cb_2->setEnabled(true);
}

void WIntput::saveCommand()
{
    if (!catalogue::saveSequence(*idw_dw, *sqlca)) return;
    idw_dw->setTransObject(sqlca);
    idw_dw->retrieve();
    cb_2->setEnabled(false);
}
