#pragma once
// The main window: the catalogue grid and its commands, the label-window
// launchers, search, import and export.
#include "labels/common/product_cursor.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

class Main01 : public pf::Window, public labels::ProductCursor {
    Q_OBJECT
public:
    Main01();
    ~Main01() override;
    void create() override;
    void open() override;
    void close() override;
    void resize() override;

    // The catalogue as the label windows step through it.
    qint32 currentRow() const override;
    qint32 rowCount() const override;
    pf::OptInt productIdAt(qint32 row) const override;
    qint32 productCount() const override;
    void stepOn(int rows) override;
    void showRow(qint32 row) override;

    // ue_search01: show the products whose name contains the text that the
    // search window handed back through the message object.
    void ue_search01();

    // Controls, in creation order.
    pf::CommandButton *cb_23 = nullptr, *cb_22 = nullptr, *cb_21 = nullptr, *cb_20 = nullptr,
                      *cb_19 = nullptr, *cb_18 = nullptr, *cb_16 = nullptr, *cb_17 = nullptr,
                      *cb_15 = nullptr, *cb_14 = nullptr, *cb_13 = nullptr, *cb_12 = nullptr,
                      *cb_11 = nullptr, *cb_10 = nullptr, *cb_9 = nullptr, *cb_8 = nullptr;
    pf::SingleLineEdit* sle_1 = nullptr;
    pf::CommandButton *cb_7 = nullptr, *cb_5 = nullptr, *cb_3 = nullptr, *cb_6 = nullptr,
                      *cb_4 = nullptr, *cb_2 = nullptr, *cb_1 = nullptr;
    pf::ReportView* dw_1 = nullptr;
    pf::GroupBox *gb_2 = nullptr, *gb_1 = nullptr, *gb_3 = nullptr;

    // The catalogue row to come back to (32-bit: row numbers are never wrapped).
    qint32 iix = 0;
};

// The global variable through which the other windows reach the main window.
extern QPointer<Main01> main01;
