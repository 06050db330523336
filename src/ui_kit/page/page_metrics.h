#pragma once

namespace corvane::ui {

// The frame of the list pages: the space around their content and between its parts.
struct PageMetrics
{
    static constexpr int listPadding = 24;
    static constexpr int listGap = 16;
};

} // namespace corvane::ui
