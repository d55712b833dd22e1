/*
 * Repaints at once when kInterval has passed since the last paint, else starts one timer for the
 * time left; painted must be called at each paint, since it restarts the clock and drops a waiting
 * repaint.
 */
#include "platform/report/view/repaint_pacer.h"

#include <QWidget>

namespace pf::report {

RepaintPacer::RepaintPacer(QWidget* target) : m_target(target)
{
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, [this] {
        if (m_target) m_target->update();
    });
}

void RepaintPacer::request()
{
    if (!m_target || m_later.isActive()) return; // one is already on its way
    const auto since = std::chrono::milliseconds(m_sincePaint.isValid() ? m_sincePaint.elapsed() : kInterval.count());
    if (since >= kInterval) m_target->update();
    else m_later.start(kInterval - since);
}

void RepaintPacer::painted()
{
    m_sincePaint.start();
    m_later.stop();
}

} // namespace pf::report
