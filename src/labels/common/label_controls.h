#pragma once
// What every label window's tool bar is built from: the fonts, the list
// items, and one helper per control kind that constructs a control with its
// place, size and tab value in window units.
#include "platform/core/colour.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/controls.h"
#include "platform/runtime/window.h"
#include <QStringList>

namespace labels {

// Place, size and tab value of a control, in window units.
struct Place {
    int x, y, width, height, tab = 0;
};

pf::FontSpec songTi11(bool bold = false);   // "宋体" 11 pt, GB2312: the tool bars' font
pf::FontSpec arial12();                     // the mode buttons "预览模式" / "编辑模式"
pf::FontSpec arial10Bold();                 // the editable picked-object box

// System colour numbers the tool bars use.
inline constexpr qint64 kWindowText = pf::kWindowTextColour;
inline constexpr qint64 kButtonFace = pf::kButtonFaceColour;
inline constexpr qint64 kLargeLabelFace = 134217750;  // w_102's window and id captions
inline constexpr qint64 kPickedObjectText = 134217857;
inline constexpr qint64 kRed = 255;

const QStringList& colourNames();            // "红色" … "白色", as painted
const QStringList& fontSizes();              // "8" … "72"
QStringList fontFaces(bool withCodeEan13 = false);

pf::CommandButton* makeButton(pf::Window& w, pf::CommandButton*& member, const char* name,
                              const QString& caption, const Place& p,
                              const pf::FontSpec& font = songTi11());

enum class Frame { None, Lowered };
pf::StaticText* makeText(pf::Window& w, pf::StaticText*& member, const char* name,
                         const QString& text, const Place& p,
                         pf::TextAlign align = pf::TextAlign::Left, Frame frame = Frame::None,
                         std::optional<qint64> textColour = kWindowText,
                         qint64 background = kButtonFace);

pf::SingleLineEdit* makeEdit(pf::Window& w, pf::SingleLineEdit*& member, const char* name,
                             const QString& text, const Place& p,
                             const pf::FontSpec& font = songTi11(), bool displayOnly = false,
                             qint64 textColour = kWindowText);

// The report view that shows the label.
pf::ReportView* makeLabelView(pf::Window& w, pf::ReportView*& member, const Place& p);

// The three lists of the style tools.
pf::DropDownList* makeColourList(pf::Window& w, pf::DropDownList*& member, const Place& p);
pf::DropDownList* makeSizeList(pf::Window& w, pf::DropDownList*& member, const Place& p);
pf::DropDownList* makeFaceList(pf::Window& w, pf::DropDownList*& member, const Place& p,
                               bool withCodeEan13 = false);

} // namespace labels
