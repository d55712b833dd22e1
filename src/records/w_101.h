#pragma once
// The record editor: one product of the catalogue in its own report view,
// edited and saved there; closing it reloads the catalogue grid.
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

class W101 : public pf::Window {
    Q_OBJECT
public:
    W101();
    void create() override;
    void open() override;
    void close() override;
    void resize() override;

    // Show another product (a double-click in the catalogue while the editor is
    // open): edits not saved are dropped, as closing the editor drops them.
    void showProduct(const pf::OptText& parm);

    pf::CommandButton *cb_9 = nullptr, *cb_10 = nullptr, *cb_6 = nullptr, *cb_2 = nullptr,
                      *cb_3 = nullptr, *cb_1 = nullptr;
    pf::StaticText *st_2 = nullptr, *st_1 = nullptr;
    pf::ReportView* dw_1 = nullptr;

    // The product shown; null when the parameter held no id.
    pf::OptInt productId;
    // Workspace height and width kept by the view refit.
    qint16 p1 = 0, p2 = 0;

    static constexpr int kRefitAllowance = 200;
};

extern QPointer<W101> w_101;

namespace records {

// "保存": the catalogue's save sequence on the editor's view. A failed write is
// rolled back and shown; the view keeps every edit.
bool saveRecord(W101& w);

} // namespace records
