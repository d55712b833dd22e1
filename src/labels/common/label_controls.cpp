#include "labels/common/label_controls.h"

namespace labels {

pf::FontSpec songTi11(bool bold)
{
    pf::FontSpec f;
    f.face = QStringLiteral("宋体");
    f.points = 11;
    f.weight = bold ? 700 : 400;
    f.charset = 134;
    return f;
}

pf::FontSpec arial12()
{
    pf::FontSpec f;
    f.face = QStringLiteral("Arial");
    f.points = 12;
    f.charset = 0;
    return f;
}

pf::FontSpec arial10Bold()
{
    pf::FontSpec f;
    f.face = QStringLiteral("Arial");
    f.points = 10;
    f.weight = 700;
    f.charset = 0;
    return f;
}

const QStringList& colourNames()
{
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
    if (withCodeEan13)
        faces << QStringLiteral("Code EAN13");
    return faces;
}

static void place(pf::Control* c, const Place& p)
{
    c->setGeometry(p.x, p.y, p.width, p.height);
    c->setTabOrder(p.tab);
}

pf::CommandButton* makeButton(pf::Window& w, pf::CommandButton*& member, const char* name,
                              const QString& caption, const Place& p, const pf::FontSpec& font)
{
    w.add(member, QString::fromLatin1(name), caption);
    place(member, p);
    member->setFont(font);
    return member;
}

pf::StaticText* makeText(pf::Window& w, pf::StaticText*& member, const char* name,
                         const QString& text, const Place& p, pf::TextAlign align, Frame frame,
                         std::optional<qint64> textColour, qint64 background)
{
    w.add(member, QString::fromLatin1(name), text);
    place(member, Place{p.x, p.y, p.width, p.height, 0});
    member->setFont(songTi11());
    member->setAlignment(align);
    if (frame == Frame::Lowered)
        member->setBorder(true);
    if (textColour)
        member->setTextColor(*textColour);
    member->setBackColor(background);
    return member;
}

pf::SingleLineEdit* makeEdit(pf::Window& w, pf::SingleLineEdit*& member, const char* name,
                             const QString& text, const Place& p, const pf::FontSpec& font,
                             bool displayOnly, qint64 textColour)
{
    w.add(member, QString::fromLatin1(name), text);
    place(member, p);
    member->setFont(font);
    member->setTextColor(textColour);
    member->setDisplayOnly(displayOnly);
    return member;
}

pf::ReportView* makeLabelView(pf::Window& w, pf::ReportView*& member, const Place& p)
{
    w.add(member, QStringLiteral("dw_1"));
    place(member, p);
    return member;
}

static pf::DropDownList* makeList(pf::Window& w, pf::DropDownList*& member, const char* name,
                                  const QStringList& items, bool allowEdit, bool sorted,
                                  const Place& p)
{
    w.add(member, QString::fromLatin1(name), items, allowEdit, sorted);
    place(member, p);
    member->setFont(songTi11());
    member->setTextColor(kWindowText);
    return member;
}

pf::DropDownList* makeColourList(pf::Window& w, pf::DropDownList*& member, const Place& p)
{
    // The user may also type a colour name; the list shows the names sorted.
    return makeList(w, member, "ddlb_fontcolor", colourNames(), true, true, p);
}

pf::DropDownList* makeSizeList(pf::Window& w, pf::DropDownList*& member, const Place& p)
{
    return makeList(w, member, "ddlb_fontsizelist", fontSizes(), false, false, p);
}

pf::DropDownList* makeFaceList(pf::Window& w, pf::DropDownList*& member, const Place& p,
                               bool withCodeEan13)
{
    return makeList(w, member, "ddlb_fontnamelise", fontFaces(withCodeEan13), false, false, p);
}

} // namespace labels
