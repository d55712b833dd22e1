#include "catalogue/save_sequence.h"

#include "catalogue/save_failure.h"

#include "platform/db/transaction.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"

namespace catalogue {

namespace {
// `reason` by value: it may be the transaction's own error text, which the rollback clears.
void reportFailure(const pf::ReportView& view, pf::Transaction& transaction, QString reason)
{
    transaction.rollback();
    pf::messageBox(QStringLiteral("保存失败"), QStringLiteral("数据没有保存，修改仍保留在表格中。\n")
                                               + saveFailureText(reason, view, transaction));
}
} // namespace

bool saveSequence(pf::ReportView& view, pf::Transaction& transaction)
{
    transaction.connect();
    // The view keeps its changes marked until the commit has gone through: a
    // commit that fails is rolled back, and the next save must write them again.
    if (view.update(false) != 1) {
        reportFailure(view, transaction, view.lastError());
        return false;
    }
    if (transaction.commit() != 0) {
        reportFailure(view, transaction, transaction.SQLErrText);
        return false;
    }
    view.resetUpdate();
    return true;
}

} // namespace catalogue
