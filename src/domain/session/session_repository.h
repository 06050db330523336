#pragma once

#include "core/streams/value_stream.h"
#include "domain/device/device_info.h"
#include "domain/user_role.h"

#include <QCoroTask>

namespace corvane::domain {

// The signed-in session: the identity provider's tokens and the application server's session.
class SessionRepository
{
public:
    virtual ~SessionRepository() = default;

    virtual QCoro::Task<> startSession(DeviceInfo deviceInfo, QString googleAccessToken) = 0;
    // Checks the stored session and renews it when its access token is in its last 30 %.
    virtual QCoro::Task<bool> isSessionValid() = 0;
    // Renews the stored session now, whatever the age of its access token (the server refused
    // it). False when it cannot be renewed: nothing stored, the refresh token expired or refused.
    virtual QCoro::Task<bool> renewSession() = 0;
    virtual QCoro::Task<> endSession() = 0;
    virtual QCoro::Task<> removeAdminRole() = 0;
    virtual UserRole userRole() const = 0;
    virtual ValueStream<UserRole> userRoleStream() const = 0;
};

} // namespace corvane::domain
