#include "platform/runtime/controls.h"

#include "platform/core/colour.h"
#include "platform/core/units.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace pf {

namespace {
QWidget* hostOf(Window* window) { return window ? window->workspace() : nullptr; }

QFont toQFont(const FontStyle& font)
{
    QFont f(font.face.isEmpty() ? QStringLiteral("宋体") : font.face);
    if (font.points > 0)
        f.setPointSize(font.points);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}
} // namespace

// ---- Control ----

Control::Control(Window* parent, const QString& name) : QObject(parent), m_name(name), m_window(parent)
{
    setObjectName(name);
}

Control::~Control() = default;

Window* Control::parentWindow() const { return m_window; }

void Control::setX(double v) { m_x = store16(v); applyGeometry(); }
void Control::setY(double v) { m_y = store16(v); applyGeometry(); }
void Control::setWidth(double v) { m_width = store16(v); applyGeometry(); }
void Control::setHeight(double v) { m_height = store16(v); applyGeometry(); }

void Control::setGeometry(int x, int y, int width, int height)
{
    m_x = store16(qint64(x));
    m_y = store16(qint64(y));
    m_width = store16(qint64(width));
    m_height = store16(qint64(height));
    applyGeometry();
}

QString Control::text() const { return {}; }
void Control::setText(const QString&) {}

void Control::setFont(const FontStyle& font)
{
    m_font = font;
    if (QWidget* w = widget())
        w->setFont(toQFont(font));
}

void Control::setTextColor(qint64 colour) { m_textColor = colour; applyColours(); }
void Control::setBackColor(qint64 colour) { m_backColor = colour; applyColours(); }

void Control::setVisible(bool visible)
{
    m_visible = visible;
    if (QWidget* w = widget())
        w->setHidden(!visible);
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (QWidget* w = widget())
        w->setEnabled(enabled);
}

void Control::setFocus()
{
    if (QWidget* w = widget())
        w->setFocus(Qt::OtherFocusReason);
}

void Control::applyAll()
{
    QWidget* w = widget();
    if (!w)
        return;
    w->setFont(toQFont(m_font));
    applyGeometry();
    applyColours();
    w->setHidden(!m_visible);
    w->setEnabled(m_enabled);
}

void Control::applyGeometry()
{
    QWidget* w = widget();
    if (!w)
        return;
    // A negative size is kept as set and drawn as nothing.
    w->setGeometry(units::toPixelsX(m_x), units::toPixelsY(m_y), std::max(0, units::toPixelsX(m_width)),
                   std::max(0, units::toPixelsY(m_height)));
}

void Control::applyColours()
{
    QWidget* w = widget();
    if (!w)
        return;
    QPalette pal = w->palette();
    if (m_textColor) {
        const QColor c = colourFromNumber(*m_textColor);
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::ButtonText, c);
    }
    if (m_backColor) {
        const QColor c = colourFromNumber(*m_backColor);
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Base, c);
        pal.setColor(QPalette::Button, c);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// ---- CommandButton ----

CommandButton::CommandButton(Window* parent, const QString& name, const QString& text)
    : Control(parent, name)
{
    auto* button = new QPushButton(text, hostOf(parent));
    m_button = button;
    connect(button, &QPushButton::clicked, this, [this] { click(); });
    applyAll();
}

QWidget* CommandButton::widget() const { return m_button; }
QString CommandButton::text() const { return static_cast<QPushButton*>(m_button)->text(); }
void CommandButton::setText(const QString& text) { static_cast<QPushButton*>(m_button)->setText(text); }

void CommandButton::click()
{
    if (!clicked)
        return;
    // Copy: the handler may close the window and with it this button.
    const auto handler = clicked;
    dispatch(handler);
}

void CommandButton::postClick()
{
    QPointer<CommandButton> self(this);
    post(this, [self] {
        if (self && self->clicked) {
            const auto handler = self->clicked;
            handler();
        }
    });
}

// ---- StaticText ----

StaticText::StaticText(Window* parent, const QString& name, const QString& text) : Control(parent, name)
{
    auto* label = new QLabel(text, hostOf(parent));
    label->setFocusPolicy(Qt::NoFocus);
    m_label = label;
    applyAll();
}

QWidget* StaticText::widget() const { return m_label; }
QString StaticText::text() const { return static_cast<QLabel*>(m_label)->text(); }
void StaticText::setText(const QString& text) { static_cast<QLabel*>(m_label)->setText(text); }

void StaticText::setAlignment(TextAlign a)
{
    Qt::Alignment align = Qt::AlignVCenter;
    switch (a) {
    case TextAlign::Left: align |= Qt::AlignLeft; break;
    case TextAlign::Center: align |= Qt::AlignHCenter; break;
    case TextAlign::Right: align |= Qt::AlignRight; break;
    }
    static_cast<QLabel*>(m_label)->setAlignment(align);
}

void StaticText::setBorder(bool lowered)
{
    static_cast<QLabel*>(m_label)->setFrameStyle(lowered ? (QFrame::Panel | QFrame::Sunken)
                                                         : (QFrame::Box | QFrame::Plain));
}

// ---- SingleLineEdit ----

SingleLineEdit::SingleLineEdit(Window* parent, const QString& name, const QString& text)
    : Control(parent, name)
{
    auto* edit = new QLineEdit(text, hostOf(parent));
    m_edit = edit;
    applyAll();
}

QWidget* SingleLineEdit::widget() const { return m_edit; }
QString SingleLineEdit::text() const { return static_cast<QLineEdit*>(m_edit)->text(); }
void SingleLineEdit::setText(const QString& text) { static_cast<QLineEdit*>(m_edit)->setText(text); }
void SingleLineEdit::setDisplayOnly(bool on) { static_cast<QLineEdit*>(m_edit)->setReadOnly(on); }
bool SingleLineEdit::displayOnly() const { return static_cast<QLineEdit*>(m_edit)->isReadOnly(); }

// ---- DropDownList ----

DropDownList::DropDownList(Window* parent, const QString& name, const QStringList& items, bool allowEdit,
                           bool sorted)
    : Control(parent, name)
{
    auto* combo = new QComboBox(hostOf(parent));
    m_combo = combo;
    QStringList list = items;
    if (sorted)
        std::stable_sort(list.begin(), list.end(),
                         [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    combo->addItems(list);
    combo->setEditable(allowEdit);
    if (allowEdit)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1); // nothing chosen yet
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (selectionChanged) {
            const auto handler = selectionChanged;
            dispatch([handler, index] { handler(index + 1); });
        }
    });
    applyAll();
}

QWidget* DropDownList::widget() const { return m_combo; }

QString DropDownList::text() const
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    if (combo->isEditable())
        return combo->currentText();
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

void DropDownList::setText(const QString& text)
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

QStringList DropDownList::items() const
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

int DropDownList::selectItem(const QString& item)
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    const int index = combo->findText(item, Qt::MatchFixedString);
    if (index < 0)
        return 0;
    combo->setCurrentIndex(index);
    return index + 1;
}

int DropDownList::selectItem(int index)
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    if (index < 1 || index > combo->count())
        return 0;
    combo->setCurrentIndex(index - 1);
    if (selectionChanged) {
        const auto handler = selectionChanged;
        dispatch([handler, index] { handler(index); });
    }
    return index;
}

void DropDownList::applyGeometry()
{
    auto* combo = static_cast<QComboBox*>(m_combo);
    // The height given is the height with the list open; the closed box keeps its natural height.
    const int openHeight = std::max(0, units::toPixelsY(height()));
    const int boxHeight = combo->sizeHint().height();
    combo->setGeometry(units::toPixelsX(x()), units::toPixelsY(y()), std::max(0, units::toPixelsX(Control::width())),
                       boxHeight);
    const int rowHeight = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (openHeight - boxHeight) / rowHeight));
}

// ---- GroupBox ----

GroupBox::GroupBox(Window* parent, const QString& name, const QString& text) : Control(parent, name)
{
    auto* box = new QGroupBox(text, hostOf(parent));
    // A frame only: clicks reach whatever it surrounds, and it is drawn beneath it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    box->lower();
    m_box = box;
    applyAll();
}

QWidget* GroupBox::widget() const { return m_box; }
QString GroupBox::text() const { return static_cast<QGroupBox*>(m_box)->title(); }
void GroupBox::setText(const QString& text) { static_cast<QGroupBox*>(m_box)->setTitle(text); }

// ---- ProgressBar ----

ProgressBar::ProgressBar(Window* parent, const QString& name) : Control(parent, name)
{
    auto* bar = new QProgressBar(hostOf(parent));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    m_bar = bar;
    applyAll();
}

QWidget* ProgressBar::widget() const { return m_bar; }
void ProgressBar::setRange(int minimum, int maximum) { static_cast<QProgressBar*>(m_bar)->setRange(minimum, maximum); }
void ProgressBar::setPosition(int position)
{
    auto* bar = static_cast<QProgressBar*>(m_bar);
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}
int ProgressBar::position() const { return static_cast<QProgressBar*>(m_bar)->value(); }
void ProgressBar::setStep(int step) { m_step = step; }
int ProgressBar::stepIt()
{
    setPosition(position() + m_step);
    return position();
}

} // namespace pf
