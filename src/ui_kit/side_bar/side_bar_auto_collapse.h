#pragma once

#include <QSize>

#include <optional>

namespace corvane::ui {

// When the window narrows, an expanded side bar gets out of the way. Sizes are physical pixels.
// The first change after a reset only records a reference; a change of more than 10 pixels in width
// is acted on (collapse when the window became narrower and is below ten times the bar's width)
// and clears the reference. The bar never expands by itself.
class SideBarAutoCollapse
{
public:
    explicit SideBarAutoCollapse(int expandedWidth)
        : m_expandedWidth(expandedWidth)
    {
    }

    // Answers whether the bar should collapse now.
    bool onWindowMetricsChanged(QSize physicalSize, bool isExpanded);
    std::optional<QSize> recordedSize() const { return m_recorded; }

private:
    int m_expandedWidth;
    std::optional<QSize> m_recorded;
};

} // namespace corvane::ui
