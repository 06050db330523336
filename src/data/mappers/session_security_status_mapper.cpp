#include "data/mappers/session_security_status_mapper.h"

#include "data/connection/location_mapper.h"
#include "data/mappers/security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::SessionSecurityStatus SessionSecurityStatusMapper::fromEntity(const protocol::SessionSecurityStatus &entity)
{
    return domain::SessionSecurityStatus{.open = entity.open,
                                         .status = SecurityStatusMapper::fromEntity(entity.status),
                                         .ip = entity.ip,
                                         .location = LocationMapper::fromEntity(entity.location)};
}

QList<domain::SessionSecurityStatus>
SessionSecurityStatusMapper::fromListEntity(const QList<protocol::SessionSecurityStatus> &entities)
{
    QList<domain::SessionSecurityStatus> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return out;
}

} // namespace corvane
