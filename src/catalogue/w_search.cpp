/*
 * Asks for part of a product name and passes it to the main window. openSearch shows the window as
 * a modal one, and searchCommand closes it with the text and then triggers ue_search01 on main01.
 * The text travels in the message object, so the close must come before the event.
 */
#include "catalogue/w_search.h"

#include "catalogue/main01.h"
#include "frame/frame.h"
#include "platform/core/colour.h"
#include "platform/runtime/control_table.h"

QPointer<WSearch> w_search;

namespace {
const pf::FontStyle song11 = pf::songTi(11);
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
    // Tab order runs against creation order: the edit has 10, the search button 20 and the cancel
    // button 30.
    pf::buildControls(*this, {
        pf::button("cb_2", QStringLiteral("取消"), {1070, 332, 347, 112}, 30).withFont(song11),
        pf::button("cb_1", QStringLiteral("查询"), {722, 332, 347, 112}, 20).withFont(song11),
        pf::edit("sle_1", QString(), {690, 128, 741, 112}, 10).withFont(song11).withTextColour(windowText),
        pf::text("st_1", QStringLiteral("品名模糊查询:"), {215, 140, 494, 76})
            .withFont(song11).withTextColour(windowText).withBackColour(buttonFace),
    });
    PF_KEEP(cb_2);
    PF_KEEP(cb_1);
    PF_KEEP(sle_1);
    PF_KEEP(st_1);
    // Cancel closes without triggering the event, so the grid keeps its rows.
    pf::wireCommands(*this, {
        {"cb_2", [this] { frame::closeCommand(*this); }},
        {"cb_1", [this] { catalogue::searchCommand(*this); }},
    });
}

void WSearch::open() { sle_1->setFocus(); }

namespace catalogue {

QString searchText(const QString& typed) { return typed.trimmed(); }

void openSearch(pf::Window* parent) { pf::openResponse(w_search, parent); }

void searchCommand(WSearch& w)
{
    // Copied out first, while the edit control is sure to exist.
    const QString text = searchText(w.sle_1->text());
    pf::closeWithReturn(&w, text);
    // From here on only main01 is touched: the search window is closing.
    if (main01)
        main01->triggerEvent(QStringLiteral("ue_search01"));
}

} // namespace catalogue
