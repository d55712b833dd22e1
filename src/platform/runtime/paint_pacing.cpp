#include "platform/runtime/paint_pacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pf {

namespace {

// Sees the repaint requests of top-level windows. Qt asks a window to paint
// its dirty widgets with one UpdateRequest event and asks again only after
// that one was handled, so a request held back here is sent again later.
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
        Slot& slot = m_slots[window];
        if (slot.sincePaint.isValid() && slot.sincePaint.elapsed() < PaintPacing::kInterval.count()) {
            holdBack(window, slot);
            return true;
        }
        slot.sincePaint.start();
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
        for (auto it = m_slots.begin(); it != m_slots.end();) {
            if (it->waiting && it->window) post(it->window);
            it = m_slots.erase(it);
        }
    }

private:
    struct Slot {
        QPointer<QWidget> window;
        QElapsedTimer sincePaint;
        bool waiting = false;
    };

    static void post(QWidget* window)
    {
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

    void holdBack(QWidget* window, Slot& slot)
    {
        if (slot.waiting) return;
        slot.waiting = true;
        slot.window = window;
        const auto left = PaintPacing::kInterval.count() - slot.sincePaint.elapsed();
        QTimer::singleShot(std::max<qint64>(0, left), this, [this, key = window, target = QPointer<QWidget>(window)] {
            auto it = m_slots.find(key);
            if (it == m_slots.end() || !it->waiting) return;
            it->waiting = false;
            if (target) post(target);
            else m_slots.erase(it);
        });
    }

    QHash<QWidget*, Slot> m_slots;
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

} // namespace pf
