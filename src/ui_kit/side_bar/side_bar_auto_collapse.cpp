/*
 * Decides from successive window sizes whether an expanded bar should collapse, by comparing each
 * size with a recorded reference.
 */
#include "ui_kit/side_bar/side_bar_auto_collapse.h"

#include <cstdlib>

namespace corvane::ui {

namespace {
constexpr int kIgnoredChange = 10;
constexpr double kNarrowRatio = 0.1;
} // namespace

bool SideBarAutoCollapse::onWindowMetricsChanged(QSize physicalSize, bool isExpanded)
{
    if (m_expandedWidth == 0)
        return false;
    if (!m_recorded) {
        m_recorded = physicalSize;
        return false;
    }
    const int delta = physicalSize.width() - m_recorded->width();
    // The reference stays, so small steps add up: two of 6 pixels count as 12.
    if (std::abs(delta) <= kIgnoredChange)
        return false;
    // For a bar of 246, a window of 2000 gives 0.123 and is narrow; 3000 gives 0.082 and is not.
    const bool narrowWindow = physicalSize.width() > 0 && double(m_expandedWidth) / physicalSize.width() > kNarrowRatio;
    const bool collapse = delta < 0 && narrowWindow && isExpanded;
    m_recorded.reset();
    return collapse;
}

} // namespace corvane::ui
