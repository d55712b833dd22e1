#include "catalogue/save_sequence.h"

#include "platform/db/transaction.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/dialogs.h"

namespace catalogue {

namespace {
void reportFailure(pf::Transaction& transaction, const QString& reason)
{
    transaction.rollback();
    pf::messageBox(QStringLiteral("保存失败"),
                   QStringLiteral("数据没有保存，修改仍保留在表格中。\n") + reason);
}
} // namespace

bool saveSequence(pf::ReportView& view, pf::Transaction& transaction)
{
    transaction.connect();
    if (view.update() != 1) {
        reportFailure(transaction, view.lastError());
        return false;
    }
    if (transaction.commit() != 0) {
        reportFailure(transaction, transaction.SQLErrText);
        return false;
    }
    return true;
}

} // namespace catalogue
