/*
 * Pairs a session with its device by combining the session and device mappers, and builds lists
 * and pages on that pair in the same way as for plain sessions.
 */
#include "data/mappers/user_session_with_device_mapper.h"

#include "data/mappers/device_mapper.h"
#include "data/mappers/device_sessions_mapper.h"
#include "data/mappers/mapped_list.h"
#include "data/mappers/pagination_data_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::UserSessionWithDevice UserSessionWithDeviceMapper::fromEntity(const protocol::UserSessionWithDevice &entity)
{
    return domain::UserSessionWithDevice{.userSession = DeviceSessionsMapper::fromEntity(entity.userSession),
                                         .device = DeviceMapper::fromEntity(entity.device)};
}

QList<domain::UserSessionWithDevice>
UserSessionWithDeviceMapper::fromListEntity(const QList<protocol::UserSessionWithDevice> &entities)
{
    return mappedList(entities, &UserSessionWithDeviceMapper::fromEntity);
}

domain::PaginationModel<domain::UserSessionWithDevice>
UserSessionWithDeviceMapper::fromPaginationEntity(const protocol::UserSessionsPaginationModel &entity)
{
    // Only the page numbers are held to the range of int, so a total count of -1 becomes 0 while
    // the items are still converted in full.
    return domain::PaginationModel<domain::UserSessionWithDevice>::create(
        fromListEntity(entity.items), PaginationDataMapper::fromEntity(entity.paginationData));
}

} // namespace corvane
