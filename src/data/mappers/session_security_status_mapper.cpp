/*
 * Converts the security details of a session: the open flag and the ip are copied as they are,
 * while the status and the location go through their own mappers.
 */
#include "data/mappers/session_security_status_mapper.h"

#include "data/mappers/location_mapper.h"
#include "data/mappers/mapped_list.h"
#include "data/mappers/security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::SessionSecurityStatus SessionSecurityStatusMapper::fromEntity(const protocol::SessionSecurityStatus &entity)
{
    // The location may be absent in the entity; LocationMapper takes the optional itself, so no
    // test is needed here.
    return domain::SessionSecurityStatus{.open = entity.open,
                                         .status = SecurityStatusMapper::fromEntity(entity.status),
                                         .ip = entity.ip,
                                         .location = LocationMapper::fromEntity(entity.location)};
}

QList<domain::SessionSecurityStatus>
SessionSecurityStatusMapper::fromListEntity(const QList<protocol::SessionSecurityStatus> &entities)
{
    return mappedList(entities, &SessionSecurityStatusMapper::fromEntity);
}

} // namespace corvane
