#include "platform/runtime/paint_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>

namespace pf {

namespace {

// Sees the repaint requests of top-level windows. Qt asks a window to paint
// its dirty widgets with one UpdateRequest event and asks again only after
// that one was handled, so a request held back here is sent again later.
// Letting one through draws everything the window had waiting.
class Pacer : public QObject {
public:
    int scopes = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (scopes == 0 || event->type() != QEvent::UpdateRequest || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        RepaintPace& pace = paceOf(window);
        if (!pace.ask())
            return true; // held back: the pace sends it again when the interval is over
        pace.drawnWhole();
        return false;
    }

    void begin()
    {
        if (scopes++ == 0) QCoreApplication::instance()->installEventFilter(this);
    }

    // The last scope ended: windows still waiting paint now.
    void end()
    {
        if (scopes == 0 || --scopes > 0) return;
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [key, slot] : m_slots)
            if (slot.pace->waiting() && slot.window) post(slot.window);
        m_slots.clear();
    }

private:
    struct Slot {
        QPointer<QWidget> window;
        std::unique_ptr<RepaintPace> pace;
    };

    static void post(QWidget* window)
    {
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

    RepaintPace& paceOf(QWidget* window)
    {
        Slot& slot = m_slots[window];
        if (!slot.pace || !slot.window) {
            slot.window = window;
            slot.pace = std::make_unique<RepaintPace>([target = QPointer<QWidget>(window)] {
                if (target) post(target);
            });
        }
        return *slot.pace;
    }

    std::map<QWidget*, Slot> m_slots;
};

Pacer* pacer()
{
    static QPointer<Pacer> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new Pacer;
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

} // namespace

PaintPacing::PaintPacing()
{
    if (Pacer* p = pacer()) p->begin();
}

PaintPacing::~PaintPacing()
{
    if (Pacer* p = pacer()) p->end();
}

bool PaintPacing::active()
{
    Pacer* p = pacer();
    return p && p->scopes > 0;
}

PacedRepaint::PacedRepaint(QWidget* target)
    : m_target(target), m_pace([this] { if (m_target) m_target->update(); })
{
}

void PacedRepaint::request()
{
    if (!m_target) return;
    if (PaintPacing::active() || m_pace.ask()) m_target->update();
}

void PacedRepaint::painted(const QRegion& region)
{
    // Only a paint of the whole target shows every change; a part leaves the
    // waiting repaint to come.
    if (m_target && QRegion(m_target->rect()).subtracted(region).isEmpty()) m_pace.drawnWhole();
}

} // namespace pf
