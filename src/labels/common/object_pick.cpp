#include "labels/common/object_pick.h"
#include "labels/common/label_window.h"
#include "platform/runtime/message.h"
#include <QRegularExpression>

namespace labels {

bool isBandName(const QString& name)
{
    static const QRegularExpression band(
        QStringLiteral("^(header|detail|summary|footer|datawindow|(header|trailer)\\.\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return band.match(name.trimmed()).hasMatch();
}

void objectPick(LabelWindow& w, const QString& dwo)
{
    if (!w.sle_1 || dwo.trimmed().isEmpty() || isBandName(dwo))
        return;
    w.sle_1->setText(dwo);
}

void attachObjectPick(LabelWindow& w)
{
    if (!w.dw_1)
        return;
    LabelWindow* window = &w;
    w.dw_1->doubleclicked = [window](int, int, long, const QString& dwo) -> long {
        objectPick(*window, dwo);
        return pf::message().returnValue;
    };
}

} // namespace labels
