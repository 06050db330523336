/*
 * Declares the two-way conversion of security statuses.
 */
#pragma once

#include "domain/device/security_status.h"

#include <QList>

namespace corvane {

namespace protocol {
// Declared without an underlying type, a scoped enum has int, so the full definition must not name
// another one.
enum class SecurityStatus;
}

struct SecurityStatusMapper
{
    static domain::SecurityStatus fromEntity(protocol::SecurityStatus entity);
    static QList<domain::SecurityStatus> fromListEntity(const QList<protocol::SecurityStatus> &entities);
    static protocol::SecurityStatus toEntity(domain::SecurityStatus status);
    static QList<protocol::SecurityStatus> toListEntity(const QList<domain::SecurityStatus> &statuses);
};

} // namespace corvane
