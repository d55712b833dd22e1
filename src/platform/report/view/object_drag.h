#pragma once
// Moving and resizing a layout object with the mouse, allowed by the object's
// moveable and resizable flags; the result is in the layout (and so in the
// file that saveAs writes). Widening a grid's column header widens its
// column: the data cell below it follows and the columns to its right move
// along, so the grid stays aligned.
#include <QPoint>
#include <vector>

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

    // The drag a press on `object` starts: a resize when the press is near its
    // corner and it is resizable, else a move when it is moveable; false when
    // neither applies.
    static bool modeFor(const LayoutObject& object, bool nearCorner, Mode* mode);

private:
    // An object that follows a grid header's width: its index and start geometry.
    struct Follower {
        int index;
        bool widens;   // the header's own data cell: widens; to the right: moves
        int x, w, x1, x2;
    };
    void collectGridFollowers();

    Layout& m_layout;
    int m_index;
    Mode m_mode;
    QPoint m_start;
    int m_x, m_y, m_w, m_h, m_x1, m_y1, m_x2, m_y2;
    std::vector<Follower> m_followers;
};

} // namespace pf::report
