#include "catalogue/main01.h"

#include "app/globals.h"
#include "app/welkrona.h"
#include "platform/core/colour.h"
#include "catalogue/enter_as_tab.h"
#include "catalogue/grid_commands.h"
#include "catalogue/launchers.h"
#include "catalogue/w_search.h"
#include "frame/frame.h"
#include "platform/runtime/message.h"

QPointer<Main01> main01;

namespace {
const QString layoutKey = QStringLiteral("dmain01");
const pf::FontSpec song11{QStringLiteral("宋体"), 11, 400, 134};
const pf::FontSpec song10{QStringLiteral("宋体"), 10, 400, 134};
const pf::FontSpec arial12{QStringLiteral("Arial"), 12, 400, 0};
constexpr qint64 windowText = pf::kWindowTextColour;
constexpr qint64 buttonFace = pf::kButtonFaceColour;

pf::CommandButton* button(Main01& w, pf::CommandButton*& member, const char* name, const QString& text,
                          const pf::FontSpec& font, int x, int y, int width, int tab)
{
    w.add(member, QString::fromLatin1(name), text);
    member->setGeometry(x, y, width, 108);
    member->setFont(font);
    member->setTabOrder(tab);
    return member;
}

pf::GroupBox* groupBox(Main01& w, pf::GroupBox*& member, const char* name, const QString& text,
                       const pf::FontSpec& font, int x, int y, int width, int height)
{
    w.add(member, QString::fromLatin1(name), text);
    member->setGeometry(x, y, width, height);
    member->setFont(font);
    member->setTextColor(windowText);
    member->setBackColor(buttonFace);
    return member;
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
    addUserEvent(QStringLiteral("ue_search01"), [this] { ue_search01(); });
}

void Main01::create()
{
    button(*this, cb_23, "cb_23", QStringLiteral("小标降"), song11, 1486, 204, 320, 30);
    button(*this, cb_22, "cb_22", QStringLiteral("四列2"), arial12, 2761, 204, 251, 20);
    button(*this, cb_21, "cb_21", QStringLiteral("四列1"), arial12, 2505, 204, 251, 110);
    button(*this, cb_20, "cb_20", QStringLiteral("三列"), song11, 2295, 204, 206, 100);
    button(*this, cb_19, "cb_19", QStringLiteral("二列"), song11, 2085, 204, 206, 90);
    button(*this, cb_18, "cb_18", QStringLiteral("一列"), song11, 1874, 204, 206, 80);
    button(*this, cb_16, "cb_16", QStringLiteral("批量删除"), song11, 795, 64, 370, 110);
    button(*this, cb_17, "cb_17", QStringLiteral("退出"), song11, 4133, 64, 251, 70);
    button(*this, cb_15, "cb_15", QStringLiteral("中标降"), song11, 1166, 204, 320, 60);
    button(*this, cb_14, "cb_14", QStringLiteral("保存调整格式"), song11, 3671, 204, 485, 50);
    button(*this, cb_13, "cb_13", QStringLiteral("查询"), song11, 1682, 64, 366, 100);
    button(*this, cb_12, "cb_12", QStringLiteral("导出"), song11, 3406, 204, 265, 90);
    button(*this, cb_11, "cb_11", QStringLiteral("删除"), song11, 430, 64, 366, 60);
    button(*this, cb_10, "cb_10", QStringLiteral("新增"), song11, 64, 64, 366, 90);
    button(*this, cb_9, "cb_9", QStringLiteral("大标降"), song11, 846, 204, 320, 80);
    button(*this, cb_8, "cb_8", QStringLiteral("跳转"), song11, 2272, 64, 366, 70);

    add(sle_1, QStringLiteral("sle_1"), QStringLiteral("1"));
    sle_1->setGeometry(2053, 64, 215, 108);
    sle_1->setFont(song11);
    sle_1->setTextColor(windowText);
    sle_1->setTabOrder(60);

    button(*this, cb_7, "cb_7", QStringLiteral("保存"), song11, 1166, 64, 366, 50);
    button(*this, cb_5, "cb_5", QStringLiteral("小标"), song11, 585, 204, 261, 40);
    button(*this, cb_3, "cb_3", QStringLiteral("中标"), song11, 325, 204, 261, 30);
    button(*this, cb_6, "cb_6", QStringLiteral("上一张"), song11, 2638, 64, 366, 60);
    button(*this, cb_4, "cb_4", QStringLiteral("下一张"), song11, 3008, 64, 366, 50);
    button(*this, cb_2, "cb_2", QStringLiteral("导入"), song11, 3145, 204, 256, 40);
    button(*this, cb_1, "cb_1", QStringLiteral("大标"), song11, 64, 204, 261, 20);

    add(dw_1, QStringLiteral("dw_1"));
    dw_1->setGeometry(46, 428, 3419, 1908);
    dw_1->setTabOrder(10);

    groupBox(*this, gb_2, "gb_2", QStringLiteral("列表"), song10, 9, 360, 4462, 400);
    groupBox(*this, gb_1, "gb_1", QString(), song11, 9, 0, 4466, 348);
    groupBox(*this, gb_3, "gb_3", QString(), song11, 9, 372, 4146, 348);

    cb_10->clicked = [this] { catalogue::addCommand(*this); };
    cb_11->clicked = [this] { catalogue::deleteCommand(*this); };
    cb_16->clicked = [this] { catalogue::deleteAllCommand(*this); };
    cb_7->clicked = [this] { catalogue::saveCommand(*this); };
    cb_8->clicked = [this] { catalogue::jumpCommand(*this); };
    cb_6->clicked = [this] { catalogue::previousCommand(*this); };
    cb_4->clicked = [this] { catalogue::nextCommand(*this); };
    cb_2->clicked = [this] { catalogue::importLauncher(*this); };
    cb_13->clicked = [this] { catalogue::openSearch(this); };
    cb_14->clicked = [this] { frame::layoutSave(dw_1, layoutKey); };
    cb_17->clicked = [this] { frame::closeCommand(cb_17); };
    // cb_12 "导出": the export arrives with the export work.
    catalogue::wireLaunchers(*this);

    dw_1->other = frame::wheelGuard;
    dw_1->ue_enter = [this] { return catalogue::enterAsTab(*dw_1); };
    dw_1->doubleclicked = [this](int, int, long, const QString&) {
        catalogue::recordEditorLauncher(*this);
        return pf::message().returnValue;
    };
}

void Main01::open()
{
    const QString psrpath = frame::layoutLookup(layoutKey);
    dw_1->setRedraw(false);
    dw_1->setDataObject(psrpath);
    dw_1->setTransObject(sqlca);
    dw_1->retrieve(QStringLiteral("%"));
    dw_1->setFocus();
    dw_1->scrollToRow(iix);
    dw_1->setRedraw(true);
}

void Main01::resize()
{
    if (!dw_1)
        return;
    // Computed at 32 bits from the outer size; the controls store the low 16 bits.
    const qint32 W = width();
    const qint32 H = height();
    gb_1->setWidth(W - 60);
    gb_2->setWidth(W - 60);
    dw_1->setWidth(gb_2->width() - 60);
    gb_2->setHeight(H - gb_2->y() - 120);
    dw_1->setHeight(gb_2->height() - 100);
}

void Main01::ue_search01()
{
    const QString text = pf::message().stringParm.value_or(QString());
    dw_1->setTransObject(sqlca);
    dw_1->retrieve(QStringLiteral("%") + text + QStringLiteral("%"));
}
