/*
 * Converts device sessions at three levels, one session, a list and a page, each built on the one
 * before, with the security status and the page numbers left to their own mappers.
 */
#include "data/mappers/device_sessions_mapper.h"

#include "data/mappers/mapped_list.h"
#include "data/mappers/pagination_data_mapper.h"
#include "data/mappers/session_security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::DeviceSession DeviceSessionsMapper::fromEntity(const protocol::UserSession &entity)
{
    // The closing time is converted only when there is one, so a session without it stays
    // distinguishable from a closed one instead of carrying an invalid date.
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
    return mappedList(entities, &DeviceSessionsMapper::fromEntity);
}

domain::PaginationModel<domain::DeviceSession>
DeviceSessionsMapper::fromPaginationEntity(const protocol::DeviceSessionsPaginationModel &entity)
{
    return domain::PaginationModel<domain::DeviceSession>::create(
        fromListEntity(entity.items), PaginationDataMapper::fromEntity(entity.paginationData));
}

} // namespace corvane
