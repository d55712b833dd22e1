#include "labels/column/column_commands.h"

#include "app/globals.h"
#include "labels/column/column_label_window.h"
#include "labels/style/label_style.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <limits>

namespace labels {

namespace {

const QString kTitle = QStringLiteral("提示信息");

// A describe answer as a 16-bit number: "!", "?" and other texts that are no
// whole number give 0; numbers beyond the range stop at its ends.
qint16 answerToInt16(const QString& answer)
{
    const qint64 v = pf::typedInteger(answer).value_or(0);
    return static_cast<qint16>(std::clamp<qint64>(v, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

// The whole number typed into a box, when it lies in the 16-bit range.
std::optional<qint16> typedInt16(const QString& text)
{
    const pf::OptInt v = pf::typedInteger(text);
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*v);
}

} // namespace

QString s13FilterFor(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Inside a quoted literal "~" escapes the next character: the text stays
    // one literal whatever quotes or tildes it holds.
    QString literal = text;
    literal.replace(QLatin1Char('~'), QStringLiteral("~~"));
    literal.replace(QLatin1Char('\''), QStringLiteral("~'"));
    return QStringLiteral("pos(s13,'") + literal + QStringLiteral("')>0");
}

void textFilter(ColumnLabelWindow& w)
{
    w.dw_1->setTransObject(sqlca);
    w.retrieveOwnProduct();
    w.dw_1->setFilter(s13FilterFor(w.sle_tt4->text()));
    w.dw_1->filter();
}

void selectAllCommand(ColumnLabelWindow& w) { w.dw_1->selectRow(0, true); }

void selectNoneCommand(ColumnLabelWindow& w) { w.dw_1->selectRow(0, false); }

void bandHeightCommand(ColumnLabelWindow& w)
{
    const std::optional<qint16> height = typedInt16(w.sle_3->text());
    if (!height) {
        pf::messageBox(kTitle, QStringLiteral("高度必须是 -32768 到 32767 之间的整数。"));
        return;
    }
    w.dw_1->modify(QStringLiteral("datawindow.detail.height=") + QString::number(*height));
}

void bandHeightOnFontChoice(ColumnLabelWindow& w)
{
    // Not an attribute form the view takes: the band keeps its height.
    w.dw_1->modify(QStringLiteral("datawindow.object.detail.height=1000"));
}

void pickWithLineWidth(ColumnLabelWindow& w, const QString& dwo)
{
    // Every double-click is a pick, on empty band area too: the view names the
    // band there, which has no ends, so the width shows 0.
    w.sle_1->setText(dwo);
    w.kd2 = answerToInt16(w.dw_1->describe(dwo + QStringLiteral(".x2")));
    w.kd1 = answerToInt16(w.dw_1->describe(dwo + QStringLiteral(".x1")));
    // The difference at 32 bits: 32767 - (-32768) shows 65535, never a wrapped value.
    w.sle_4->setText(QString::number(qint32(w.kd2) - qint32(w.kd1)));
}

void attachPickWithLineWidth(ColumnLabelWindow& w)
{
    ColumnLabelWindow* window = &w;
    w.dw_1->doubleclicked = [window](int, int, long, const QString& dwo) -> long {
        pickWithLineWidth(*window, dwo);
        return pf::message().returnValue;
    };
}

void lineWidthCommand(ColumnLabelWindow& w)
{
    const QString name = w.sle_1->text();
    if (!namesOneObject(*w.dw_1, name)) {
        pf::messageBox(kTitle, QStringLiteral("请先在标签上双击要调整的线。"));
        return;
    }
    const std::optional<qint16> width = typedInt16(w.sle_4->text());
    if (!width) {
        pf::messageBox(kTitle, QStringLiteral("线宽度必须是 -32768 到 32767 之间的整数。"));
        return;
    }
    w.kd3 = *width;
    w.dw_1->modify(name + QStringLiteral(".x2=") + QString::number(qint32(w.kd1) + qint32(w.kd3)));
}

} // namespace labels
