#pragma once

#include "domain/device/session_security_status.h"

#include <QDateTime>

#include <optional>

namespace corvane::domain {

// One connection session of a device. Times are local; `closedAt` is absent while it is open.
struct DeviceSession
{
    qint64 id = 0;
    qint64 userDeviceSessionId = 0;
    SessionSecurityStatus securityStatus;
    QDateTime createdAt;
    std::optional<QDateTime> closedAt;

    bool operator==(const DeviceSession &) const = default;

    bool isInsecure() const { return securityStatus.status == SecurityStatus::insecure; }
};

} // namespace corvane::domain
