#pragma once
// Controls: thin wrappers over Qt widgets that keep their geometry in window
// units (16-bit store rule), as the windows set it. A control belongs to one
// window; the window builds it in create() and destroys it with itself.
#include "platform/core/values.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace pf {

class Window;

struct FontStyle {
    QString face;            // "宋体", "Arial", ...; mapped to installed substitutes when drawn
    int points = 9;
    int weight = 400;        // 400 normal, 700 bold
    int charset = 134;       // 134 GB2312, 0 ANSI
    bool italic = false;
    bool underline = false;
};

// The two faces the windows are drawn in: "宋体" in the GB2312 character set
// and "Arial" in the ANSI one.
inline FontStyle songTi(int points, int weight = 400)
{
    return FontStyle{QStringLiteral("宋体"), points, weight, 134};
}
inline FontStyle arial(int points, int weight = 400)
{
    return FontStyle{QStringLiteral("Arial"), points, weight, 0};
}

enum class TextAlign { Left, Center, Right };

class Control : public QObject {
    Q_OBJECT
public:
    Control(Window* parent, const QString& name);
    ~Control() override;

    const QString& name() const { return m_name; }
    Window* parentWindow() const;
    virtual QWidget* widget() const = 0;

    qint16 x() const { return m_x; }
    qint16 y() const { return m_y; }
    // Virtual so that a control may report the width it really holds.
    virtual qint16 width() const { return m_width; }
    qint16 height() const { return m_height; }
    void setX(double v);
    void setY(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setGeometry(int x, int y, int width, int height);

    virtual QString text() const;
    virtual void setText(const QString& text);

    void setFont(const FontStyle& font);
    const FontStyle& font() const { return m_font; }
    void setTextColor(qint64 colour);
    void setBackColor(qint64 colour);
    std::optional<qint64> textColor() const { return m_textColor; }
    std::optional<qint64> backColor() const { return m_backColor; }
    void setTabOrder(int value) { m_tabOrder = value; }
    int tabOrder() const { return m_tabOrder; }
    void setVisible(bool visible);
    bool visible() const { return m_visible; }
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    void setFocus();

protected:
    // Subclasses call this once their widget exists, to apply geometry, font and colours.
    void applyAll();
    virtual void applyGeometry();
    virtual void applyColours();

private:
    QString m_name;
    QPointer<Window> m_window;
    qint16 m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    FontStyle m_font;
    std::optional<qint64> m_textColor, m_backColor;
    int m_tabOrder = 0;
    bool m_visible = true;
    bool m_enabled = true;
};

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Window* parent, const QString& name, const QString& text);
    QWidget* widget() const override;
    QString text() const override;
    void setText(const QString& text) override;

    std::function<void()> clicked; // the clicked event's handler
    void click();                  // run clicked now (through dispatch), as the user's click
    void postClick();              // queue a click (even on a hidden button)
private:
    QWidget* m_button;
};

class StaticText : public Control {
    Q_OBJECT
public:
    StaticText(Window* parent, const QString& name, const QString& text);
    QWidget* widget() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void setAlignment(TextAlign a);
    void setBorder(bool lowered);
private:
    QWidget* m_label;
};

class SingleLineEdit : public Control {
    Q_OBJECT
public:
    SingleLineEdit(Window* parent, const QString& name, const QString& text);
    QWidget* widget() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void setDisplayOnly(bool on);
    bool displayOnly() const;
private:
    QWidget* m_edit;
};

class DropDownList : public Control {
    Q_OBJECT
public:
    // allowEdit: the user may type into the edit part; sorted: items shown in sort order.
    DropDownList(Window* parent, const QString& name, const QStringList& items,
                 bool allowEdit, bool sorted);
    QWidget* widget() const override;
    QString text() const override;          // chosen or typed text; empty until chosen
    void setText(const QString& text) override;
    QStringList items() const;              // in display order
    int selectItem(const QString& item);    // index (1-based) or 0
    int selectItem(int index);              // 1-based; fires selectionChanged
    std::function<void(int index)> selectionChanged;
protected:
    void applyGeometry() override;          // the height is the height with the list open
private:
    QWidget* m_combo;
};

class GroupBox : public Control {
    Q_OBJECT
public:
    GroupBox(Window* parent, const QString& name, const QString& text);
    QWidget* widget() const override;
    QString text() const override;
    void setText(const QString& text) override;
private:
    QWidget* m_box;
};

class ProgressBar : public Control {
    Q_OBJECT
public:
    ProgressBar(Window* parent, const QString& name);
    QWidget* widget() const override;
    void setRange(int minimum, int maximum);
    void setPosition(int position);
    int position() const;
    void setStep(int step);
    int stepIt();
private:
    QWidget* m_bar;
    int m_step = 10;
};

} // namespace pf
