#pragma once
// Paces the repaints a view asks for: the first after a quiet spell is drawn
// at once, later ones are folded into one at most every kInterval. A batch
// that changes the view many times a second then draws it a few times a
// second, which is all anybody sees of it; the user's single steps still
// draw at once.
#include "platform/runtime/paint_pacing.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QWidget;

namespace pf::report {

class RepaintPacer : public QObject {
public:
    // The pace of the windows during a run, so that view and window agree.
    static constexpr std::chrono::milliseconds kInterval = PaintPacing::kInterval;

    explicit RepaintPacer(QWidget* target);
    // Ask for a repaint of the whole target.
    void request();
    // The target was painted (whatever asked for it).
    void painted();

private:
    QPointer<QWidget> m_target;
    QElapsedTimer m_sincePaint;
    QTimer m_later;
};

} // namespace pf::report
