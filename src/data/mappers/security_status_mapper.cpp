/*
 * Translates the security status in both directions between protocol and domain, for single values
 * and for lists in their order. Neither switch has a default, so a compiler warning about
 * unhandled enumerators can still point at a new one.
 */
#include "data/mappers/security_status_mapper.h"

#include "data/mappers/mapped_list.h"
#include "protocol/entities/devices.h"

namespace corvane {

domain::SecurityStatus SecurityStatusMapper::fromEntity(protocol::SecurityStatus entity)
{
    switch (entity) {
    case protocol::SecurityStatus::secure:
        return domain::SecurityStatus::secure;
    case protocol::SecurityStatus::insecure:
        return domain::SecurityStatus::insecure;
    case protocol::SecurityStatus::undefined:
        break;
    }
    // A value outside the named cases also lands here, so an unexpected number reads as undefined
    // and never as secure.
    return domain::SecurityStatus::undefined;
}

QList<domain::SecurityStatus> SecurityStatusMapper::fromListEntity(const QList<protocol::SecurityStatus> &entities)
{
    return mappedList(entities, &SecurityStatusMapper::fromEntity);
}

protocol::SecurityStatus SecurityStatusMapper::toEntity(domain::SecurityStatus status)
{
    switch (status) {
    case domain::SecurityStatus::secure:
        return protocol::SecurityStatus::secure;
    case domain::SecurityStatus::insecure:
        return protocol::SecurityStatus::insecure;
    case domain::SecurityStatus::undefined:
        break;
    }
    // Mirrors fromEntity, so each of the three statuses survives a round trip.
    return protocol::SecurityStatus::undefined;
}

QList<protocol::SecurityStatus> SecurityStatusMapper::toListEntity(const QList<domain::SecurityStatus> &statuses)
{
    return mappedList(statuses, &SecurityStatusMapper::toEntity);
}

} // namespace corvane
