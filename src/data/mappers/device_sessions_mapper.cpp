#include "data/mappers/device_sessions_mapper.h"

#include "data/mappers/pagination_data_mapper.h"
#include "data/mappers/session_security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::DeviceSession DeviceSessionsMapper::fromEntity(const protocol::UserSession &entity)
{
    std::optional<QDateTime> closedAt;
    if (entity.closedAt)
        closedAt = entity.closedAt->toLocalTime();
    return domain::DeviceSession{.id = entity.id,
                                 .userDeviceSessionId = entity.userDeviceSessionId,
                                 .securityStatus = SessionSecurityStatusMapper::fromEntity(entity.securityStatus),
                                 .createdAt = entity.createdAt.toLocalTime(),
                                 .closedAt = closedAt};
}

QList<domain::DeviceSession> DeviceSessionsMapper::fromListEntity(const QList<protocol::UserSession> &entities)
{
    QList<domain::DeviceSession> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return out;
}

domain::PaginationModel<domain::DeviceSession>
DeviceSessionsMapper::fromPaginationEntity(const protocol::DeviceSessionsPaginationModel &entity)
{
    return domain::PaginationModel<domain::DeviceSession>::create(
        fromListEntity(entity.items), PaginationDataMapper::fromEntity(entity.paginationData));
}

} // namespace corvane
