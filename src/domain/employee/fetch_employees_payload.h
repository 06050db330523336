#pragma once

#include "domain/device/security_status.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane::domain {

// One page of employees. An empty list selects nothing of that kind, which means no filter on it.
struct FetchEmployeesPayload
{
    int page = 1;
    int countPerPage = 20;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QList<qint64> departmentIds;
    QList<qint64> divisionIds;
    QList<qint64> unitIds;
    QList<qint64> jobPositionIds;
    QList<qint64> workFormatIds;
    QList<qint64> officeIds;
    QList<SecurityStatus> sessionStatuses;

    bool operator==(const FetchEmployeesPayload &) const = default;
};

} // namespace corvane::domain
