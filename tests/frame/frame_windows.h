#pragma once
// A small layout window for the frame tests: a report view, a save and a close button.
#include "platform/report/view/report_view.h"
#include "platform/runtime/window.h"

namespace test {

class LayoutProbe : public pf::Window {
    Q_OBJECT
public:
    explicit LayoutProbe(const QString& title = QStringLiteral("layout probe"));
    void create() override;
    void resize() override;

    pf::CommandButton* cb_5 = nullptr;
    pf::CommandButton* cb_6 = nullptr;
    pf::ReportView* dw_1 = nullptr;
    qint16 p1 = 0, p2 = 0;
    int allowance = 400;
    bool refitOnResize = false;
};

} // namespace test
