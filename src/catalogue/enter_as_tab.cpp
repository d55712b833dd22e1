#include "catalogue/enter_as_tab.h"

#include "platform/report/view/report_view.h"

namespace catalogue {

long enterAsTab(pf::ReportView& view)
{
    constexpr unsigned keyDown = 256;
    constexpr quint64 tabKey = 9;
    view.send(keyDown, tabKey, 0);
    return 1;
}

} // namespace catalogue
