/*
 * Declares the conversion of session security statuses, one or many, which the device, session and
 * user mappers build on.
 */
#pragma once

#include "domain/device/session_security_status.h"

#include <QList>

namespace corvane {

namespace protocol {
struct SessionSecurityStatus;
}

struct SessionSecurityStatusMapper
{
    static domain::SessionSecurityStatus fromEntity(const protocol::SessionSecurityStatus &entity);
    static QList<domain::SessionSecurityStatus> fromListEntity(const QList<protocol::SessionSecurityStatus> &entities);
};

} // namespace corvane
