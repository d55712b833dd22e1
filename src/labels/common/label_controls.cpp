/*
 * Makes the table rows for the tool bar controls, each with an empty box that at() or pf::arrange
 * fills in later. The three drop-down lists share toolList() for their look, and their items come
 * from the lists kept here. Callers may adjust a returned row further, for example by hiding it,
 * before the controls are built.
 */
#include "labels/common/label_controls.h"

namespace labels {

// The weight is 700 for bold and 400 for normal text.
pf::FontStyle songTi11(bool bold) { return pf::songTi(11, bold ? 700 : 400); }

pf::FontStyle arial12() { return pf::arial(12); }

pf::FontStyle arial10Bold() { return pf::arial(10, 700); }

const QStringList& colourNames()
{
    // Built once and returned by reference. colourList() shows the names sorted, so a position in
    // the drop-down is not an index into this list.
    static const QStringList names{QStringLiteral("红色"), QStringLiteral("黄色"),
                                   QStringLiteral("蓝色"), QStringLiteral("黑色"),
                                   QStringLiteral("绿色"), QStringLiteral("白色")};
    return names;
}

const QStringList& fontSizes()
{
    static const QStringList sizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                                   "20", "22", "24", "26", "28", "36", "48", "72"};
    return sizes;
}

QStringList fontFaces(bool withCodeEan13)
{
    QStringList faces{QStringLiteral("Arial"), QStringLiteral("宋体"),
                      QStringLiteral("楷体_GB2312"), QStringLiteral("黑体"),
                      QStringLiteral("EAN-13 Half Height")};
    // The extra face goes last, so the positions of the five common faces are the same in both
    // forms of the list.
    if (withCodeEan13)
        faces << QStringLiteral("Code EAN13");
    return faces;
}

pf::ControlEntry toolButton(const char* name, const QString& caption, const pf::FontStyle& font)
{
    return pf::button(name, caption, {}).withFont(font);
}

pf::ControlEntry caption(const char* name, const QString& text, pf::TextAlign align, Frame frame,
                        std::optional<qint64> textColour, qint64 background)
{
    // textColour is optional and handed on as it is, so a caller can pass no colour at all;
    // leaving the argument out gives kWindowText.
    pf::ControlEntry s = pf::text(name, text, {})
                            .withFont(songTi11())
                            .aligned(align)
                            .withTextColour(textColour)
                            .withBackColour(background);
    // sunken() changes the row in place, so its result is not needed.
    if (frame == Frame::Lowered)
        s.sunken();
    return s;
}

pf::ControlEntry toolEdit(const char* name, const QString& text, const pf::FontStyle& font,
                         bool displayOnly, qint64 textColour)
{
    pf::ControlEntry s = pf::edit(name, text, {}).withFont(font).withTextColour(textColour);
    // Set on the finished row; the column windows use it for sle_1, which shows the picked object.
    s.displayOnly = displayOnly;
    return s;
}

pf::ControlEntry labelView() { return pf::view("dw_1", {}); }

namespace {
pf::ControlEntry toolList(const char* name, const QStringList& items)
{
    return pf::list(name, items, {}).withFont(songTi11()).withTextColour(kWindowText);
}
} // namespace

pf::ControlEntry colourList()
{
    // The user may also type a colour name; the list shows the names sorted.
    return toolList("ddlb_fontcolor", colourNames()).editable().sortedItems();
}

pf::ControlEntry sizeList() { return toolList("ddlb_fontsizelist", fontSizes()); }

pf::ControlEntry faceList(bool withCodeEan13)
{
    return toolList("ddlb_fontnamelise", fontFaces(withCodeEan13));
}

} // namespace labels
