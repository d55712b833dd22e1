#pragma once
// What every label window's tool bar is built from: the fonts, the list items
// and one row maker per control kind, each giving the control its tool-bar
// look (font, colours); the window's own table adds places and tab values.
#include "platform/core/colour.h"
#include "platform/runtime/control_table.h"

#include <QStringList>

namespace labels {

pf::FontStyle songTi11(bool bold = false);   // "宋体" 11 pt, GB2312: the tool bars' font
pf::FontStyle arial12();                     // the mode buttons, the filter and band height tools
pf::FontStyle arial10Bold();                 // the editable picked-object box

// System colour numbers the tool bars use.
inline constexpr qint64 kWindowText = pf::kWindowTextColour;
inline constexpr qint64 kButtonFace = pf::kButtonFaceColour;
inline constexpr qint64 kLargeLabelFace = 134217750;  // w_102's window and id captions
inline constexpr qint64 kPickedObjectText = 134217857;
inline constexpr qint64 kRed = 255;
inline constexpr qint64 kBlack = 0;

const QStringList& colourNames();            // "红色" … "白色", as painted
const QStringList& fontSizes();              // "8" … "72"
QStringList fontFaces(bool withCodeEan13 = false);

// Rows without a place: pf::arrange or the window's table gives it.
pf::ControlEntry toolButton(const char* name, const QString& caption,
                           const pf::FontStyle& font = songTi11());
enum class Frame { None, Lowered };
pf::ControlEntry caption(const char* name, const QString& text,
                        pf::TextAlign align = pf::TextAlign::Left, Frame frame = Frame::None,
                        std::optional<qint64> textColour = kWindowText,
                        qint64 background = kButtonFace);
pf::ControlEntry toolEdit(const char* name, const QString& text,
                         const pf::FontStyle& font = songTi11(), bool displayOnly = false,
                         qint64 textColour = kWindowText);
pf::ControlEntry labelView();                 // dw_1, the label
pf::ControlEntry colourList();                // ddlb_fontcolor: typed or chosen, sorted
pf::ControlEntry sizeList();                  // ddlb_fontsizelist
pf::ControlEntry faceList(bool withCodeEan13 = false);  // ddlb_fontnamelise

// The same rows at a place, for windows whose table gives places directly.
inline pf::ControlEntry at(pf::ControlEntry row, pf::Box box, int tab = 0)
{
    row.box = box;
    row.tab = tab;
    return row;
}

} // namespace labels
