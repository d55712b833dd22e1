/*
 * Builds the main window around one grid, dw_1, which the button commands, the search and the
 * label windows all work on. create() has to come first: it makes the controls, then attaches the
 * commands and grid handlers, and last offers the window as the product cursor. open() then loads
 * the layout and retrieves the products. A search comes back later as the event ue_search01, which
 * takes its text from the message object and retrieves the same grid again.
 */
#include "catalogue/main01.h"

#include "app/globals.h"
#include "app/welkrona.h"
#include "platform/core/colour.h"
#include "catalogue/enter_as_tab.h"
#include "catalogue/f_getsum.h"
#include "catalogue/product_id.h"
#include "catalogue/grid_commands.h"
#include "catalogue/launchers.h"
#include "catalogue/w_search.h"
#include "frame/frame.h"
#include "labels/common/product_cursor.h"
#include "platform/runtime/control_table.h"
#include "records/export_command.h"
#include "platform/runtime/message.h"

// A QPointer turns null when its window is destroyed, so other windows can test it before use.
QPointer<Main01> main01;

namespace {
// open() loads by this key and cb_14 saves by it, so both resolve to the same entry in the
// settings file.
const QString layoutKey = QStringLiteral("dmain01");
const pf::FontStyle song11 = pf::songTi(11);
const pf::FontStyle song10 = pf::songTi(10);
const pf::FontStyle arial12 = pf::arial(12);
constexpr qint64 windowText = pf::kWindowTextColour;
constexpr qint64 buttonFace = pf::kButtonFaceColour;

// Every button of the main window is 108 units high.
pf::ControlEntry button(const char* name, const QString& caption, const pf::FontStyle& font, int x,
                       int y, int width, int tab)
{
    return pf::button(name, caption, {x, y, width, 108}, tab).withFont(font);
}

pf::ControlEntry groupBox(const char* name, const QString& caption, const pf::FontStyle& font,
                         pf::Box box)
{
    return pf::group(name, caption, box).withFont(font).withTextColour(windowText).withBackColour(buttonFace);
}

const pf::ControlTable& controlTable()
{
    // Built on the first call and kept. The names are the keys that the PF_KEEP lines and the
    // command tables rely on, so a rename must be made in all of them. The last number of a button
    // is its tab position, which is independent of the creation order given by the rows.
    static const pf::ControlTable table = {
        button("cb_23", QStringLiteral("小标降"), song11, 1486, 204, 320, 30),
        button("cb_22", QStringLiteral("四列2"), arial12, 2761, 204, 251, 20),
        button("cb_21", QStringLiteral("四列1"), arial12, 2505, 204, 251, 110),
        button("cb_20", QStringLiteral("三列"), song11, 2295, 204, 206, 100),
        button("cb_19", QStringLiteral("二列"), song11, 2085, 204, 206, 90),
        button("cb_18", QStringLiteral("一列"), song11, 1874, 204, 206, 80),
        button("cb_16", QStringLiteral("批量删除"), song11, 795, 64, 370, 110),
        button("cb_17", QStringLiteral("退出"), song11, 4133, 64, 251, 70),
        button("cb_15", QStringLiteral("中标降"), song11, 1166, 204, 320, 60),
        button("cb_14", QStringLiteral("保存调整格式"), song11, 3671, 204, 485, 50),
        button("cb_13", QStringLiteral("查询"), song11, 1682, 64, 366, 100),
        button("cb_12", QStringLiteral("导出"), song11, 3406, 204, 265, 90),
        button("cb_11", QStringLiteral("删除"), song11, 430, 64, 366, 60),
        button("cb_10", QStringLiteral("新增"), song11, 64, 64, 366, 90),
        button("cb_9", QStringLiteral("大标降"), song11, 846, 204, 320, 80),
        button("cb_8", QStringLiteral("跳转"), song11, 2272, 64, 366, 70),
        pf::edit("sle_1", QStringLiteral("1"), {2053, 64, 215, 108}, 60)
            .withFont(song11).withTextColour(windowText),
        button("cb_7", QStringLiteral("保存"), song11, 1166, 64, 366, 50),
        button("cb_5", QStringLiteral("小标"), song11, 585, 204, 261, 40),
        button("cb_3", QStringLiteral("中标"), song11, 325, 204, 261, 30),
        button("cb_6", QStringLiteral("上一张"), song11, 2638, 64, 366, 60),
        button("cb_4", QStringLiteral("下一张"), song11, 3008, 64, 366, 50),
        button("cb_2", QStringLiteral("导入"), song11, 3145, 204, 256, 40),
        button("cb_1", QStringLiteral("大标"), song11, 64, 204, 261, 20),
        pf::view("dw_1", {46, 428, 3419, 1908}, 10),
        groupBox("gb_2", QStringLiteral("列表"), song10, {9, 360, 4462, 400}),
        groupBox("gb_1", QString(), song11, {9, 0, 4466, 348}),
        groupBox("gb_3", QString(), song11, {9, 372, 4146, 348}),
    };
    return table;
}
} // namespace

Main01::Main01() : pf::Window(QStringLiteral("main01"))
{
    setTitle(mainWindowTitle());
    setSize(4526, 2436);
    setCentered(true);
    setResizable(true);
    setInitialState(pf::WindowState::Maximized);
    setBackColor(buttonFace);
    // Registered by name because the search window triggers the event by that name and does not
    // call the method itself.
    addUserEvent(QStringLiteral("ue_search01"), [this] { ue_search01(); });
}

void Main01::create()
{
    // Must precede everything else here: the members are null until the controls exist, and dw_1
    // is dereferenced further down.
    pf::buildControls(*this, controlTable());
    PF_KEEP(cb_23); PF_KEEP(cb_22); PF_KEEP(cb_21); PF_KEEP(cb_20); PF_KEEP(cb_19);
    PF_KEEP(cb_18); PF_KEEP(cb_16); PF_KEEP(cb_17); PF_KEEP(cb_15); PF_KEEP(cb_14);
    PF_KEEP(cb_13); PF_KEEP(cb_12); PF_KEEP(cb_11); PF_KEEP(cb_10); PF_KEEP(cb_9);
    PF_KEEP(cb_8); PF_KEEP(sle_1); PF_KEEP(cb_7); PF_KEEP(cb_5); PF_KEEP(cb_3);
    PF_KEEP(cb_6); PF_KEEP(cb_4); PF_KEEP(cb_2); PF_KEEP(cb_1); PF_KEEP(dw_1);
    PF_KEEP(gb_2); PF_KEEP(gb_1); PF_KEEP(gb_3);

    Main01* self = this;
    // Adapts a plain function taking the window to a command without arguments. saveCommand
    // returns bool and so does not match this pointer type, which is why cb_7 has its own lambda.
    const auto run = [self](void (*command)(Main01&)) { return [self, command] { command(*self); }; };
    pf::CommandTable commands = {
        {"cb_10", run(catalogue::addCommand)},
        {"cb_11", run(catalogue::deleteCommand)},
        {"cb_16", run(catalogue::deleteAllCommand)},
        {"cb_7", [self] { catalogue::saveCommand(*self); }},
        {"cb_8", run(catalogue::jumpCommand)},
        {"cb_6", run(catalogue::previousCommand)},
        {"cb_4", run(catalogue::nextCommand)},
        {"cb_2", run(catalogue::importLauncher)},
        {"cb_13", [self] { catalogue::openSearch(self); }},
        {"cb_14", [self] { frame::layoutSave(self->dw_1, layoutKey); }},
        {"cb_17", [self] { frame::closeCommand(*self); }},
        {"cb_12", [self] { records::exportCommand(*self->dw_1); }},
    };
    // The launchers have to join the list before wireCommands receives it. The returned table is a
    // temporary that lives until the loop ends, so its entries can be moved out.
    for (pf::Command& c : catalogue::launcherCommands(*this))
        commands.push_back(std::move(c));
    pf::wireCommands(*this, commands);

    dw_1->other = frame::wheelGuard;
    dw_1->ue_enter = [this] { return catalogue::enterAsTab(*dw_1); };
    // The clicked position, row and object are ignored; the launcher gets only the window. The
    // return value is read after the launcher has run, so it is whatever the message object holds
    // by then.
    dw_1->doubleclicked = [this](int, int, long, const QString&) {
        catalogue::recordEditorLauncher(*this);
        return pf::message().returnValue;
    };
    // Stores a bare pointer, which both close() and the destructor take back.
    labels::setProductCursor(this);
}

void Main01::open()
{
    // Leaves redraw off and binds the grid to sqlca, so the retrieve must follow it and
    // setRedraw(true) comes last; otherwise the grid would stay frozen.
    frame::loadLayout(*dw_1, layoutKey);
    // A lone % is the pattern that matches any text; ue_search01 fills the same argument with a
    // narrower one.
    dw_1->retrieve(QStringLiteral("%"));
    dw_1->setFocus();
    dw_1->scrollToRow(iix);
    dw_1->setRedraw(true);
}

void Main01::resize()
{
    // A resize can arrive before create() has made the grid.
    if (!dw_1)
        return;
    // Computed at 32 bits from the outer size; the controls store the low 16 bits.
    const qint32 W = width();
    const qint32 H = height();
    // The group boxes go first because the grid's size is read from gb_2. With an outer size of
    // 4526 by 2436 and gb_2 at y 360, gb_2 becomes 4466 by 1956 and dw_1 4406 by 1856.
    gb_1->setWidth(W - 60);
    gb_2->setWidth(W - 60);
    dw_1->setWidth(gb_2->width() - 60);
    gb_2->setHeight(H - gb_2->y() - 120);
    dw_1->setHeight(gb_2->height() - 100);
}

void Main01::ue_search01()
{
    // A missing parameter counts as empty text and gives %%, which matches the same as a single %.
    // Typing 灯 gives %灯%.
    const QString text = pf::message().stringParm.value_or(QString());
    dw_1->setTransObject(sqlca);
    dw_1->retrieve(QStringLiteral("%") + text + QStringLiteral("%"));
}

Main01::~Main01()
{
    // Covers a window destroyed without close(). The comparison keeps a cursor that another object
    // has registered since.
    if (labels::productCursor() == this)
        labels::setProductCursor(nullptr);
}

void Main01::close()
{
    // Labels stepping through the catalogue end with it.
    if (labels::productCursor() == this)
        labels::setProductCursor(nullptr);
}

qint32 Main01::currentRow() const { return static_cast<qint32>(dw_1->getRow()); }

qint32 Main01::rowCount() const { return static_cast<qint32>(dw_1->rowCount()); }

pf::OptInt Main01::productIdAt(qint32 row) const { return catalogue::productIdAt(*dw_1, row); }

// Asks f_getsum, not the grid, so the result need not equal rowCount(), for instance after a
// search has narrowed the grid.
qint32 Main01::productCount() const { return f_getsum(); }

void Main01::stepOn(int rows)
{
    // The clicks are posted, not run here: stepOn(3) queues three clicks on the next-product
    // button, and currentRow() may still give the old row when this returns. Zero or a negative
    // number queues nothing.
    for (int i = 0; i < rows; ++i)
        cb_4->postClick();
}

void Main01::showRow(qint32 row)
{
    // Acts at once, unlike stepOn, and passes the row on without a range check.
    dw_1->scrollToRow(row);
}
