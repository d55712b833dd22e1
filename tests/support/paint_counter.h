#pragma once
// Counts the paint events of the widgets it watches.
#include <QEvent>
#include <QObject>

namespace test {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace test
