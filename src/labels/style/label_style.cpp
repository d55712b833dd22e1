/*
 * Turns the style buttons into short assignments that the report view applies to one named object.
 * The commands take the name from sle_1 and pass through applyToPicked(), which adds a suffix such
 * as ".Alignment= 2" once namesOneObject() has accepted the name. Where a command reloads, the
 * layout is changed first.
 */
#include "labels/style/label_style.h"
#include "labels/common/label_window.h"
#include "labels/common/object_pick.h"
#include "platform/core/colour.h"
#include "platform/report/view/report_view.h"
#include <QRegularExpression>
#include <initializer_list>

namespace labels {

bool namesOneObject(const pf::ReportView& view, const QString& name)
{
    // A bare object name: anything else (blanks, a dot, '=', quotes, a second
    // name) would let the text reach past the picked object's attribute.
    static const QRegularExpression bare(QStringLiteral("^(?!\\d)\\w+$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // Chinese names pass because the Unicode option widens \w; "1a" fails on its leading digit.
    // Band names fit the pattern, so they are refused separately.
    if (!bare.match(name).hasMatch() || isBandName(name))
        return false;
    // The pattern proves only the form; the view has to know the object too.
    const QString type = view.describe(name + QStringLiteral(".type"));
    return !type.isEmpty() && type != QStringLiteral("!") && type != QStringLiteral("?");
}

qint64 colourNumber(const QString& name)
{
    struct Named { const char16_t* name; int r, g, b; };
    static const Named table[] = {
        {u"红色", 255, 0, 0},   {u"黄色", 255, 255, 0}, {u"蓝色", 0, 0, 255},
        {u"黑色", 0, 0, 0},     {u"绿色", 0, 255, 0},   {u"白色", 255, 255, 255},
    };
    for (const Named& c : table)
        if (name == QString::fromUtf16(c.name))
            return pf::rgb(c.r, c.g, c.b);
    return -1;
}

namespace {

// Apply each suffix to the picked object, when sle_1 names one.
void applyToPicked(LabelWindow& w, std::initializer_list<QString> suffixes)
{
    // The text is not trimmed, so a name with a blank after it is refused.
    const QString name = w.sle_1->text();
    if (!namesOneObject(*w.dw_1, name))
        return;
    for (const QString& suffix : suffixes)
        w.dw_1->modify(name + suffix);
}

// The reload does not depend on the pick: with no valid name the layout stays, but the label is
// still retrieved.
void styleCommand(LabelWindow& w, const QString& suffix, bool reload)
{
    applyToPicked(w, {suffix});
    if (reload)
        labelReload(w);
}

} // namespace

void labelReload(LabelWindow& w)
{
    w.retrieveOwnProduct();
    w.dw_1->setFocus();
}

void colourCommand(LabelWindow& w)
{
    const qint64 colour = colourNumber(w.ddlb_fontcolor->text());
    // Black is number 0, so the test must let 0 through; red gives ".Color='255'".
    if (colour >= 0)
        applyToPicked(w, {QStringLiteral(".Color='") + QString::number(colour) + QLatin1Char('\'')});
    labelReload(w);
}

void fontCommand(LabelWindow& w)
{
    // The face goes through as named; the two barcode faces are drawn by the
    // view as barcodes.
    const QString face = w.ddlb_fontnamelise->text();
    // An empty list leaves its attribute alone, so face and size can be set separately.
    if (!face.isEmpty())
        applyToPicked(w, {QStringLiteral(".font.face=\"") + face + QLatin1Char('"')});
    const QString size = w.ddlb_fontsizelist->text();
    // The size is written as a negative height: 12 gives ".font.height= -12".
    if (!size.isEmpty())
        applyToPicked(w, {QStringLiteral(".font.height= -") + size});
    labelReload(w);
}

void boldCommand(LabelWindow& w) { styleCommand(w, QStringLiteral(".Font.Weight= 700"), w.reloadAfterWeight); }
void normalCommand(LabelWindow& w) { styleCommand(w, QStringLiteral(".Font.Weight= 400"), w.reloadAfterWeight); }
void leftCommand(LabelWindow& w) { styleCommand(w, QStringLiteral(".Alignment= 0"), w.reloadAfterAlignment); }
// Centre is 2 and right is 1, not the order of the buttons.
void centreCommand(LabelWindow& w) { styleCommand(w, QStringLiteral(".Alignment= 2"), w.reloadAfterAlignment); }
void rightCommand(LabelWindow& w) { styleCommand(w, QStringLiteral(".Alignment= 1"), w.reloadAfterAlignment); }

void rotateCommand(LabelWindow& w)
{
    // Sets a fixed angle, so a second press does not turn the object back.
    applyToPicked(w, {QStringLiteral(".font.Escapement = \"1800\"")});
}

void lockCommand(LabelWindow& w)
{
    applyToPicked(w, {QStringLiteral(".Moveable= 0"), QStringLiteral(".Resizable=0")});
}

void unlockCommand(LabelWindow& w)
{
    applyToPicked(w, {QStringLiteral(".Moveable= 1"), QStringLiteral(".Resizable= 1")});
}

} // namespace labels
