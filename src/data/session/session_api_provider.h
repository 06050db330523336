#pragma once

#include "data/keycloak/keycloak_session.h"
#include "domain/user_role.h"
#include "protocol/entities/devices.h"

#include <QCoroTask>

namespace corvane {

// The application server's side of a session: login, token refresh, logout.
class SessionApiProvider
{
public:
    virtual ~SessionApiProvider() = default;
    virtual QCoro::Task<domain::UserRole> startSession(protocol::DeviceInfo deviceInfo, KeycloakSession session) = 0;
    virtual QCoro::Task<domain::UserRole> refreshSession(KeycloakSession session) = 0;
    virtual QCoro::Task<> endSession() = 0;
};

} // namespace corvane
