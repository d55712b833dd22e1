/*
 * Writes a dragged object's new geometry straight into the layout. The constructor copies the
 * start geometry and, for a grid header being resized, that of the objects that must stay in line
 * with it. Every follow then works from those copies and the whole distance since the press, not
 * from the last step, so rounding does not add up over a long drag. Objects are held by index and
 * the layout by reference, so the layout must outlive the drag.
 */
#include "platform/report/view/object_drag.h"

#include "platform/core/units.h"
#include "platform/core/values.h"
#include "platform/report/layout/layout.h"

#include <algorithm>

namespace pf::report {

ObjectDrag::ObjectDrag(Layout& layout, int objectIndex, Mode mode, QPoint startPixels)
    : m_layout(layout), m_index(objectIndex), m_mode(mode), m_start(startPixels)
{
    const LayoutObject& o = layout.objects[size_t(objectIndex)];
    m_x = o.x; m_y = o.y; m_w = o.width; m_h = o.height;
    m_x1 = o.x1; m_y1 = o.y1; m_x2 = o.x2; m_y2 = o.y2;
    if (mode == Mode::Resize && layout.style == PresentationStyle::Grid && o.band == Band::Header
        && !o.isLine())
        collectGridFollowers();
}

// With a header at x 100, width 50, a detail cell at 102, width 46, has its centre at 125 and
// widens, while whatever starts at 150 or beyond moves. Other objects that start left of 150 stay
// put.
void ObjectDrag::collectGridFollowers()
{
    const int right = m_x + m_w;
    for (size_t i = 0; i < m_layout.objects.size(); ++i) {
        const LayoutObject& f = m_layout.objects[i];
        if (int(i) == m_index || (f.band != Band::Header && f.band != Band::Detail))
            continue;
        const int left = f.isLine() ? std::min(f.x1, f.x2) : f.x;
        const int centre = f.isLine() ? left : f.x + f.width / 2;
        const bool ownCell = !f.isLine() && f.band == Band::Detail && centre >= m_x && centre < right
                             && left < right;
        if (ownCell || left >= right)
            m_followers.push_back({int(i), ownCell, f.x, f.width, f.x1, f.x2});
    }
}

bool ObjectDrag::modeFor(const LayoutObject& object, bool nearCorner, Mode* mode)
{
    // A corner press on an object that cannot be resized still moves it; on false `mode` is left
    // as it was.
    if (nearCorner && object.resizable) { *mode = Mode::Resize; return true; }
    if (object.moveable) { *mode = Mode::Move; return true; }
    return false;
}

void ObjectDrag::follow(QPoint pixels)
{
    if (m_index < 0 || size_t(m_index) >= m_layout.objects.size()) return;
    LayoutObject& o = m_layout.objects[size_t(m_index)];
    const int dx = units::fromPixelsX(pixels.x() - m_start.x());
    const int dy = units::fromPixelsY(pixels.y() - m_start.y());
    if (m_mode == Mode::Move) {
        if (o.isLine()) {
            o.x1 = store16(qint64(m_x1 + dx)); o.x2 = store16(qint64(m_x2 + dx));
            o.y1 = store16(qint64(m_y1 + dy)); o.y2 = store16(qint64(m_y2 + dy));
        } else {
            o.x = store16(qint64(m_x + dx));
            o.y = store16(qint64(m_y + dy));
        }
    } else if (o.isLine()) {
        // Resizing a line moves its second end only.
        o.x2 = store16(qint64(m_x2 + dx));
        o.y2 = store16(qint64(m_y2 + dy));
    } else {
        // A size made with the mouse stays at least one unit.
        o.width = store16(qint64(std::max(1, m_w + dx)));
        o.height = store16(qint64(std::max(1, m_h + dy)));
        // Taken from the stored width, after the minimum: a header 50 wide dragged by -80 ends at
        // 1, so followers shift by -49 and stay against its edge.
        const int grown = o.width - m_w;
        for (const Follower& f : m_followers) {
            LayoutObject& g = m_layout.objects[size_t(f.index)];
            if (f.widens) {
                g.width = store16(qint64(std::max(1, f.w + grown)));
            } else if (g.isLine()) {
                g.x1 = store16(qint64(f.x1 + grown));
                g.x2 = store16(qint64(f.x2 + grown));
            } else {
                g.x = store16(qint64(f.x + grown));
            }
        }
    }
}

} // namespace pf::report
