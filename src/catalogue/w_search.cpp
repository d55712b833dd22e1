#include "catalogue/w_search.h"

#include "catalogue/main01.h"
#include "frame/frame.h"
#include "platform/core/colour.h"

QPointer<WSearch> w_search;

namespace {
const pf::FontSpec song11{QStringLiteral("宋体"), 11, 400, 134};
constexpr qint64 windowText = pf::kWindowTextColour;
constexpr qint64 buttonFace = pf::kButtonFaceColour;
} // namespace

WSearch::WSearch() : pf::Window(QStringLiteral("w_search"))
{
    setTitle(QStringLiteral("查询"));
    setSize(1650, 688);
    setKind(pf::WindowKind::Response);
    setResizable(false);
    setCentered(true);
    setBackColor(buttonFace);
}

void WSearch::create()
{
    add(cb_2, QStringLiteral("cb_2"), QStringLiteral("取消"));
    cb_2->setGeometry(1070, 332, 347, 112);
    cb_2->setFont(song11);
    cb_2->setTabOrder(30);
    cb_2->clicked = [this] { frame::closeCommand(cb_2); };

    add(cb_1, QStringLiteral("cb_1"), QStringLiteral("查询"));
    cb_1->setGeometry(722, 332, 347, 112);
    cb_1->setFont(song11);
    cb_1->setTabOrder(20);
    cb_1->clicked = [this] { catalogue::searchCommand(*this); };

    add(sle_1, QStringLiteral("sle_1"), QString());
    sle_1->setGeometry(690, 128, 741, 112);
    sle_1->setFont(song11);
    sle_1->setTextColor(windowText);
    sle_1->setTabOrder(10);

    add(st_1, QStringLiteral("st_1"), QStringLiteral("品名模糊查询:"));
    st_1->setGeometry(215, 140, 494, 76);
    st_1->setFont(song11);
    st_1->setTextColor(windowText);
    st_1->setBackColor(buttonFace);
}

void WSearch::open() { sle_1->setFocus(); }

namespace catalogue {

QString searchText(const QString& typed) { return typed.trimmed(); }

void openSearch(pf::Window* parent) { pf::openResponse(w_search, parent); }

void searchCommand(WSearch& w)
{
    const QString text = searchText(w.sle_1->text());
    pf::closeWithReturn(&w, text);
    // From here on only main01 is touched: the search window is closing.
    if (main01)
        main01->triggerEvent(QStringLiteral("ue_search01"));
}

} // namespace catalogue
