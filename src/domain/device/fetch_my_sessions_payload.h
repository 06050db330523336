#pragma once

#include <QDateTime>

#include <optional>

namespace corvane::domain {

// One page of the sessions of one of the user's own devices, optionally bounded by days.
struct FetchMySessionsPayload
{
    qint64 deviceSessionId = 0;
    int page = 1;
    int countPerPage = 20;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;

    bool operator==(const FetchMySessionsPayload &) const = default;
};

} // namespace corvane::domain
