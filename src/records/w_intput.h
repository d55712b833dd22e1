#pragma once
// The import window "EXCEL导入": an import grid that the user fills from
// workbooks, TAB texts and dBASE tables, looks over, edits and saves to the
// catalogue. A top-level window beside main01, opened without a parameter.
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

class WIntput : public pf::Window {
    Q_OBJECT
public:
    WIntput();
    void create() override;
    // Loads the layout under "dinput01" into an empty grid.
    void open() override;
    void resize() override;
    // Refreshes main01's catalogue grid with every product, when main01 is open.
    void close() override;

    // "数据导入": append a file's rows; when any were added, "保存" is
    // enabled again, so that rows imported after a save can be saved too.
    void importCommand();

    // "保存": write the grid's rows; on success retrieve the layout's rows and
    // disable "保存". A failed save keeps every row and leaves "保存" enabled.
    void saveCommand();

    // Controls, in creation order.
    pf::CommandButton *cb_12 = nullptr, *cb_4 = nullptr, *cb_3 = nullptr, *cb_2 = nullptr;
    pf::ReportView* idw_dw = nullptr;
    pf::CommandButton* cb_1 = nullptr;

    qint16 p1 = 0, p2 = 0; // workspace height and width, kept by the refit
    qint32 iix = 0;        // the row the open scrolls to; nothing sets it

    static constexpr int kRefitAllowance = 200;
};

extern QPointer<WIntput> w_intput;
