#pragma once
// A window's controls as a table: one row a control, in creation order, read by
// one builder; and its buttons' commands as a second table. A window's create()
// is then two tables and the few members its code reaches:
//
//     pf::buildControls(*this, {
//         pf::button("cb_1", u"打印"_s, {1774, 24, 352, 108}, 10),
//         pf::view("dw_1", {5, 384, 3552, 1752}, 10),
//     });
//     PF_KEEP(dw_1);
//     pf::wireCommands(*this, {{"cb_1", [this] { print(); }}});
//
// A duplicate or empty name, an unknown name in the command table or a member
// kept under a name of another kind is a programming error: the builder raises
// a RuntimeError at once instead of building a window with a control missing.
#include "platform/runtime/controls.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pf {

class Window;

// Place and size in window units.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class ControlKind { Button, Text, Edit, List, Group, Progress, View };

// One row of a control table. Rows are made by the functions below and refined
// with the chainable setters, so that a table reads one line a control.
struct ControlEntry {
    ControlKind kind = ControlKind::Button;
    QString name;
    QString text;                         // caption or initial text
    Box box;
    int tab = 0;                          // tab value; 0 = outside the Tab sequence
    std::optional<FontStyle> font;
    std::optional<qint64> textColour;
    std::optional<qint64> backColour;
    QStringList items;                    // drop-down lists
    TextAlign align = TextAlign::Left;    // static texts
    bool hidden = false;
    bool displayOnly = false;             // single-line edits
    bool allowEdit = false;               // drop-down lists: the user may type
    bool sorted = false;                  // drop-down lists: items shown sorted
    bool lowered = false;                 // static texts: a sunken border
    bool horizontalScrollBar = true;      // report views
    bool verticalScrollBar = true;        // report views

    ControlEntry& withFont(const FontStyle& f) { font = f; return *this; }
    ControlEntry& withTextColour(std::optional<qint64> c) { textColour = c; return *this; }
    ControlEntry& withBackColour(std::optional<qint64> c) { backColour = c; return *this; }
    ControlEntry& aligned(TextAlign a) { align = a; return *this; }
    ControlEntry& hide() { hidden = true; return *this; }
    ControlEntry& readOnly() { displayOnly = true; return *this; }
    ControlEntry& editable() { allowEdit = true; return *this; }
    ControlEntry& sortedItems() { sorted = true; return *this; }
    ControlEntry& sunken() { lowered = true; return *this; }
    ControlEntry& withoutHorizontalScrollBar() { horizontalScrollBar = false; return *this; }
};

ControlEntry button(const char* name, const QString& caption, Box box, int tab = 0);
ControlEntry text(const char* name, const QString& text, Box box);
ControlEntry edit(const char* name, const QString& text, Box box, int tab = 0);
ControlEntry list(const char* name, const QStringList& items, Box box, int tab = 0);
ControlEntry group(const char* name, const QString& caption, Box box);
ControlEntry progress(const char* name, Box box);
ControlEntry view(const char* name, Box box, int tab = 0);

using ControlTable = std::vector<ControlEntry>;

// Where a control of a family of like windows stands in one of them: windows
// that share their controls' kinds and captions but not their places or
// creation order give one row each, in that window's creation order.
struct Placement {
    const char* name;
    Box box;
    int tab = 0;
};

// The family's rows in the order of `order`, each at its place. Raises
// RuntimeError when `order` names a control the family does not have.
ControlTable arrange(const ControlTable& family, const std::vector<Placement>& order);

// The same where the family's rows already carry their sizes and tab values
// and the windows differ only in where each control stands (and, with a
// width and height given, in that control's size).
struct Position {
    const char* name;
    int x, y;
    int width = 0, height = 0;
};
ControlTable arrange(const ControlTable& family, const std::vector<Position>& order);

// Create the table's controls on `window` in table order (so its control array
// is in that order). Raises RuntimeError on an empty or duplicate name.
void buildControls(Window& window, const ControlTable& table);

// A button's clicked command.
struct Command {
    QString button;
    std::function<void()> run;
};
using CommandTable = std::vector<Command>;

// Give each named button its command. Raises RuntimeError when a name is not a
// command button of the window.
void wireCommands(Window& window, const CommandTable& commands);

} // namespace pf
