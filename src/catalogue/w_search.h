#pragma once
// The search window: a small modal window over main01 in which the user types a
// part of a product name. "查询" closes it returning the trimmed text and makes
// main01 show the products whose name contains it; "取消" closes it with no search.
#include "platform/runtime/window.h"

class WSearch : public pf::Window {
    Q_OBJECT
public:
    WSearch();
    void create() override;
    // Only puts the focus into sle_1, the first control in tab order, so that
    // the user can type at once.
    void open() override;

    // Controls, in creation order.
    pf::CommandButton* cb_2 = nullptr;   // "取消"
    pf::CommandButton* cb_1 = nullptr;   // "查询"
    pf::SingleLineEdit* sle_1 = nullptr; // the text to search for
    pf::StaticText* st_1 = nullptr;      // its caption
};

extern QPointer<WSearch> w_search;

namespace catalogue {

// "查询" on main01: open the search window over main01.
void openSearch(pf::Window* parent);
// "查询" in the search window: close it returning the trimmed text, then search.
void searchCommand(WSearch& w);
// Blanks, tabs and the full-width blank are removed at both ends; inner blanks stay.
QString searchText(const QString& typed);

} // namespace catalogue
