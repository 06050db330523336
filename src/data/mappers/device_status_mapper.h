/*
 * Declares the stateless conversion of device statuses to the domain; the forward declaration
 * spares includers the protocol header.
 */
#pragma once

#include "domain/device/device_status.h"

#include <QList>

namespace corvane {

namespace protocol {
struct UserDeviceStatus;
}

struct DeviceStatusMapper
{
    static domain::DeviceStatus fromEntity(const protocol::UserDeviceStatus &entity);
    // Server order kept.
    static QList<domain::DeviceStatus> fromListEntity(const QList<protocol::UserDeviceStatus> &entities);
};

} // namespace corvane
