/*
 * Pairs a user's overall status with those of the open sessions; the overall one is taken from the
 * entity and not derived from the sessions, so the two may differ.
 */
#include "data/mappers/user_security_status_mapper.h"

#include "data/mappers/security_status_mapper.h"
#include "data/mappers/session_security_status_mapper.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::UserSecurityStatus UserSecurityStatusMapper::fromEntity(const protocol::UserSecurityStatus &entity)
{
    return domain::UserSecurityStatus{.status = SecurityStatusMapper::fromEntity(entity.status),
                                      .openSessionsSecurityStatuses = SessionSecurityStatusMapper::fromListEntity(
                                          entity.openSessionsSecurityStatuses)};
}

} // namespace corvane
