#include "labels/print/run_mark.h"

#include "labels/common/label_window.h"

namespace labels {

RunMark::RunMark(LabelWindow& w, RunKind kind) : m_window(&w)
{
    w.running = true;
    w.stepping = kind == RunKind::NextLabel;
}

RunMark::~RunMark()
{
    if (!m_window)
        return;
    m_window->running = false;
    m_window->stepping = false;
}

} // namespace labels
