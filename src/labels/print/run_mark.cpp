#include "labels/print/run_mark.h"

#include "labels/common/label_window.h"

namespace labels {

RunMark::RunMark(LabelWindow& w) : m_window(&w) { w.running = true; }

RunMark::~RunMark()
{
    if (m_window)
        m_window->running = false;
}

} // namespace labels
