#pragma once
// The one pace at which the program redraws what changes fast: a drawing asked
// for when the last whole drawing is an interval old goes ahead at once; one
// asked sooner is folded with every other ask into one drawing when the
// interval is over. Only a whole drawing starts the interval again: a partial
// one (an expose, the cell editor closing) never stands in for a drawing that
// is waiting. So whatever changed is on screen within one interval.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace pf {

class RepaintPace : public QObject {
public:
    static constexpr std::chrono::milliseconds kInterval{125};

    // `drawLater` draws what waited, once the interval is over.
    explicit RepaintPace(std::function<void()> drawLater);
    // True: draw now. False: the drawing waits and `drawLater` runs for it.
    bool ask();
    // Everything was drawn: the interval starts again and nothing waits.
    void drawnWhole();
    bool waiting() const { return m_later.isActive(); }

private:
    QElapsedTimer m_sinceWhole;
    QTimer m_later;
    std::function<void()> m_drawLater;
};

} // namespace pf
