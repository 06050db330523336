#pragma once

#include "domain/device/device_session.h"
#include "domain/paging/pagination_model.h"

namespace corvane {

namespace protocol {
struct UserSession;
struct DeviceSessionsPaginationModel;
} // namespace protocol

struct DeviceSessionsMapper
{
    // Both times become local; an open session keeps `closedAt` absent.
    static domain::DeviceSession fromEntity(const protocol::UserSession &entity);
    static QList<domain::DeviceSession> fromListEntity(const QList<protocol::UserSession> &entities);
    // Stamped now.
    static domain::PaginationModel<domain::DeviceSession>
    fromPaginationEntity(const protocol::DeviceSessionsPaginationModel &entity);
};

} // namespace corvane
