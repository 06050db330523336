/*
 * Assembles a device status from three parts, the device, its security status and that of its last
 * session, by handing each to the mapper that owns the conversion; a list repeats this for each
 * element.
 */
#include "data/mappers/device_status_mapper.h"

#include "data/mappers/device_mapper.h"
#include "data/mappers/mapped_list.h"
#include "data/mappers/security_status_mapper.h"
#include "data/mappers/session_security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::DeviceStatus DeviceStatusMapper::fromEntity(const protocol::UserDeviceStatus &entity)
{
    return domain::DeviceStatus{.device = DeviceMapper::fromEntity(entity.device),
                                .securityStatus = SecurityStatusMapper::fromEntity(entity.securityStatus),
                                .lastSessionSecurityStatus =
                                    SessionSecurityStatusMapper::fromEntity(entity.lastSessionSecurityStatus)};
}

QList<domain::DeviceStatus> DeviceStatusMapper::fromListEntity(const QList<protocol::UserDeviceStatus> &entities)
{
    // An empty list gives an empty list, and duplicates are kept.
    return mappedList(entities, &DeviceStatusMapper::fromEntity);
}

} // namespace corvane
