/*
 * Declares the conversion of sessions that carry their device, from a single pair to a page.
 */
#pragma once

#include "domain/device/user_session_with_device.h"
#include "domain/paging/pagination_model.h"

namespace corvane {

namespace protocol {
// Forward declarations are enough here because the entities appear only by reference or as a
// list's element type.
struct UserSessionWithDevice;
struct UserSessionsPaginationModel;
} // namespace protocol

struct UserSessionWithDeviceMapper
{
    static domain::UserSessionWithDevice fromEntity(const protocol::UserSessionWithDevice &entity);
    static QList<domain::UserSessionWithDevice> fromListEntity(const QList<protocol::UserSessionWithDevice> &entities);
    // Stamped now.
    static domain::PaginationModel<domain::UserSessionWithDevice>
    fromPaginationEntity(const protocol::UserSessionsPaginationModel &entity);
};

} // namespace corvane
