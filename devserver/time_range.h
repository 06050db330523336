#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

namespace corvane::devserver {

// Milliseconds since the epoch; an open end is unbounded. A session lies in the range when any
// part of it does.
struct TimeRange
{
    std::optional<qint64> start;
    std::optional<qint64> end;

    qint64 startOr() const { return start.value_or(std::numeric_limits<qint64>::min()); }
    qint64 endOr() const { return end.value_or(std::numeric_limits<qint64>::max()); }
};

struct PageRequest
{
    qint64 page = 1;
    qint64 countPerPage = 20;
    qint64 offset() const { return (page - 1) * countPerPage; }
};

} // namespace corvane::devserver
