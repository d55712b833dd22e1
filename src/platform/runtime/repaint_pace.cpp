#include "platform/runtime/repaint_pace.h"

namespace pf {

RepaintPace::RepaintPace(std::function<void()> drawLater) : m_drawLater(std::move(drawLater))
{
    m_later.setSingleShot(true);
    // A coarse timer may fire early and find the interval not yet over.
    m_later.setTimerType(Qt::PreciseTimer);
    connect(&m_later, &QTimer::timeout, this, [this] { m_drawLater(); });
}

bool RepaintPace::ask()
{
    if (m_later.isActive()) return false; // already waiting: folded into that one
    const qint64 since = m_sinceWhole.isValid() ? m_sinceWhole.elapsed() : kInterval.count();
    if (since >= kInterval.count()) return true;
    m_later.start(int(kInterval.count() - since));
    return false;
}

void RepaintPace::drawnWhole()
{
    m_sinceWhole.start();
    m_later.stop();
}

} // namespace pf
