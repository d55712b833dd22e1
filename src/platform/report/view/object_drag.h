#pragma once
// Moving and resizing a layout object with the mouse, allowed by the object's
// moveable and resizable flags; the result is in the layout (and so in the
// file that saveAs writes).
#include <QPoint>

namespace pf::report {

class Layout;
struct LayoutObject;

class ObjectDrag {
public:
    enum class Mode { Move, Resize };

    ObjectDrag(Layout& layout, int objectIndex, Mode mode, QPoint startPixels);
    // Follow the pointer: the object's geometry becomes its start geometry plus
    // the distance from the start, converted to layout units.
    void follow(QPoint pixels);
    int objectIndex() const { return m_index; }

    // The drag a press at `pixels` would start on an object whose box (or line
    // end) is at `corner` in pixels, or false when the object is locked.
    static bool modeFor(const LayoutObject& object, bool nearCorner, Mode* mode);

private:
    Layout& m_layout;
    int m_index;
    Mode m_mode;
    QPoint m_start;
    int m_x, m_y, m_w, m_h, m_x1, m_y1, m_x2, m_y2;
};

} // namespace pf::report
