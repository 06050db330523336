#pragma once

#include <QDateTime>

#include <optional>

namespace corvane::domain {

// One page of the sessions of all devices of one person.
struct FetchUserSessionsPayload
{
    qint64 userId = 0;
    int page = 1;
    int countPerPage = 20;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;

    bool operator==(const FetchUserSessionsPayload &) const = default;
};

} // namespace corvane::domain
