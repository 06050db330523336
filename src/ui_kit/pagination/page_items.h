#pragma once

#include <QList>

#include <optional>

namespace corvane::ui {

// What stands between the previous and next controls: page numbers, and fillers (nothing) where a
// run of pages is left out. At most seven pages show every page. The cost follows the number of
// items, not of pages.
QList<std::optional<int>> pageItems(int totalPages, int currentPage);

// The page a request lands on: clamped to 1 … total (1 when there are no pages).
int clampPage(int requested, int totalPages);

} // namespace corvane::ui
