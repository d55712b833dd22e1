#include "platform/runtime/control_table.h"

#include "platform/report/view/report_view.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

#include <QSet>
#include <algorithm>

namespace pf {

namespace {

ControlEntry row(ControlKind kind, const char* name, const QString& text, Box box, int tab)
{
    ControlEntry s;
    s.kind = kind;
    s.name = QString::fromLatin1(name);
    s.text = text;
    s.box = box;
    s.tab = tab;
    return s;
}

// Construct the control of the row's kind; the report view is one of the kinds.
Control* construct(Window& w, const ControlEntry& s)
{
    switch (s.kind) {
    case ControlKind::Button: { CommandButton* c; return w.add(c, s.name, s.text); }
    case ControlKind::Text: { StaticText* c; return w.add(c, s.name, s.text); }
    case ControlKind::Edit: { SingleLineEdit* c; return w.add(c, s.name, s.text); }
    case ControlKind::List: { DropDownList* c; return w.add(c, s.name, s.items, s.allowEdit, s.sorted); }
    case ControlKind::Group: { GroupBox* c; return w.add(c, s.name, s.text); }
    case ControlKind::Progress: { ProgressBar* c; return w.add(c, s.name); }
    case ControlKind::View: { ReportView* c; return w.add(c, s.name); }
    }
    throw RuntimeError(QStringLiteral("控件 %1 的种类未知。").arg(s.name).toStdString());
}

void apply(Control& c, const ControlEntry& s)
{
    c.setGeometry(s.box.x, s.box.y, s.box.width, s.box.height);
    c.setTabOrder(s.tab);
    if (s.font)
        c.setFont(*s.font);
    if (auto* t = qobject_cast<StaticText*>(&c)) {
        t->setAlignment(s.align);
        if (s.lowered)
            t->setBorder(true);
    }
    if (s.textColour)
        c.setTextColor(*s.textColour);
    if (s.backColour)
        c.setBackColor(*s.backColour);
    if (auto* e = qobject_cast<SingleLineEdit*>(&c))
        e->setDisplayOnly(s.displayOnly);
    if (auto* v = qobject_cast<ReportView*>(&c))
        v->setScrollBars(s.horizontalScrollBar, s.verticalScrollBar);
    if (s.hidden)
        c.setVisible(false);
}

} // namespace

ControlEntry button(const char* name, const QString& caption, Box box, int tab)
{
    return row(ControlKind::Button, name, caption, box, tab);
}

ControlEntry text(const char* name, const QString& text, Box box)
{
    return row(ControlKind::Text, name, text, box, 0);
}

ControlEntry edit(const char* name, const QString& text, Box box, int tab)
{
    return row(ControlKind::Edit, name, text, box, tab);
}

ControlEntry list(const char* name, const QStringList& items, Box box, int tab)
{
    ControlEntry s = row(ControlKind::List, name, QString(), box, tab);
    s.items = items;
    return s;
}

ControlEntry group(const char* name, const QString& caption, Box box)
{
    return row(ControlKind::Group, name, caption, box, 0);
}

ControlEntry progress(const char* name, Box box)
{
    return row(ControlKind::Progress, name, QString(), box, 0);
}

ControlEntry view(const char* name, Box box, int tab)
{
    return row(ControlKind::View, name, QString(), box, tab);
}

namespace {
const ControlEntry& member(const ControlTable& family, const char* name)
{
    const QString n = QString::fromLatin1(name);
    auto it = std::find_if(family.begin(), family.end(),
                           [&](const ControlEntry& s) { return s.name == n; });
    if (it == family.end())
        throw RuntimeError(QStringLiteral("控件 %1 不属于这一类窗口。").arg(n).toStdString());
    return *it;
}
} // namespace

ControlTable arrange(const ControlTable& family, const std::vector<Placement>& order)
{
    ControlTable table;
    table.reserve(order.size());
    for (const Placement& p : order) {
        ControlEntry s = member(family, p.name);
        s.box = p.box;
        s.tab = p.tab;
        table.push_back(std::move(s));
    }
    return table;
}

ControlTable arrange(const ControlTable& family, const std::vector<Position>& order)
{
    ControlTable table;
    table.reserve(order.size());
    for (const Position& p : order) {
        ControlEntry s = member(family, p.name);
        s.box.x = p.x;
        s.box.y = p.y;
        if (p.width || p.height) {
            s.box.width = p.width;
            s.box.height = p.height;
        }
        table.push_back(std::move(s));
    }
    return table;
}

void buildControls(Window& window, const ControlTable& table)
{
    QSet<QString> names;
    for (const Control* c : window.control())
        names.insert(c->name());
    for (const ControlEntry& s : table) {
        if (s.name.isEmpty())
            throw RuntimeError(QStringLiteral("窗口 %1 的控件表中有一个没有名字的控件。")
                                   .arg(window.className()).toStdString());
        if (names.contains(s.name))
            throw RuntimeError(QStringLiteral("窗口 %1 的控件 %2 重复。")
                                   .arg(window.className(), s.name).toStdString());
        names.insert(s.name);
        apply(*construct(window, s), s);
    }
}

void wireCommands(Window& window, const CommandTable& commands)
{
    for (const Command& c : commands)
        window.controlNamed<CommandButton>(c.button)->clicked = c.run;
}

} // namespace pf
