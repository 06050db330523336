#pragma once

#include "time_range.h"

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace corvane::devserver {

// Paging and date-range members shared by the list inputs.
struct PagingInput
{
    static PageRequest page(std::optional<qint64> page, std::optional<qint64> countPerPage);
    // The end date names the last day wanted, so the range runs to the end of that day.
    static TimeRange range(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);
    // The wire rules read a date text that does not parse as "no date"; a server that silently
    // drops a filter it was given would answer the wrong rows, so such a text is refused here.
    static void requireReadableDates(const QJsonValue &object, const QString &where);
};

} // namespace corvane::devserver
