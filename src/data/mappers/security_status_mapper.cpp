#include "data/mappers/security_status_mapper.h"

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
    return domain::SecurityStatus::undefined;
}

QList<domain::SecurityStatus> SecurityStatusMapper::fromListEntity(const QList<protocol::SecurityStatus> &entities)
{
    QList<domain::SecurityStatus> out;
    out.reserve(entities.size());
    for (protocol::SecurityStatus e : entities)
        out << fromEntity(e);
    return out;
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
    return protocol::SecurityStatus::undefined;
}

QList<protocol::SecurityStatus> SecurityStatusMapper::toListEntity(const QList<domain::SecurityStatus> &statuses)
{
    QList<protocol::SecurityStatus> out;
    out.reserve(statuses.size());
    for (domain::SecurityStatus s : statuses)
        out << toEntity(s);
    return out;
}

} // namespace corvane
