#pragma once

#include "domain/device/session_security_status.h"

#include <QList>

namespace corvane::domain {

// A person's standing over all their devices, with the verdicts of the sessions still open.
struct UserSecurityStatus
{
    SecurityStatus status = SecurityStatus::undefined;
    QList<SessionSecurityStatus> openSessionsSecurityStatuses;

    bool operator==(const UserSecurityStatus &) const = default;
};

} // namespace corvane::domain
