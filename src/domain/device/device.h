#pragma once

#include "domain/device/device_info.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane::domain {

// A device registered to a user. Times are local.
struct Device
{
    qint64 id = 0;
    QString name;
    QString serialNumber;
    std::optional<QString> udid;
    QString model;
    OperatingSystem system = OperatingSystem::unknown;
    QDateTime addedDate;
    QDateTime lastUpdated;
    bool isDefault = false;

    bool operator==(const Device &) const = default;
};

} // namespace corvane::domain
