/*
 * Serves login, token refresh and logout on tokens that were issued elsewhere. Login and refresh
 * both go through checkPair(), which proves that the two tokens belong together and finds their
 * user; login then records the device and opens its session. That session is stored under the
 * session id from the token claims, and logout closes it by the same id.
 */
#include "auth_endpoints.h"

#include "endpoint_error.h"
#include "server_context.h"
#include "wire_input.h"

namespace corvane::devserver {

namespace {

// Fills claims only on success, and claims must not be null. Both tokens must name the same
// session and user: an access token of session 5 with a refresh token of session 6 is refused,
// even if each is valid alone.
UserRow checkPair(const ServerContext &context, const QString &accessToken, const QString &refreshToken,
                  TokenClaims *claims)
{
    const auto access = context.tokens.verifyAccess(accessToken.toUtf8());
    if (!access)
        throw Unauthorized("The access token was not issued here or has expired");
    const auto refresh = context.tokens.verifyRefresh(refreshToken.toUtf8());
    if (!refresh || refresh->sessionId != access->sessionId || refresh->userId != access->userId)
        throw Unauthorized("The refresh token does not belong to the access token");
    const auto user = context.users.byId(access->userId);
    if (!user)
        throw EndpointError(EndpointError::userNotFound, QStringLiteral("No user has the id %1").arg(access->userId));
    *claims = *access;
    return *user;
}

QByteArray roleOf(const UserRow &user)
{
    return protocol::toJson(user.isAdmin ? protocol::UserRole::admin : protocol::UserRole::employee);
}

} // namespace

QByteArray AuthEndpoints::login(const QJsonObject &body) const
{
    const auto input = readWireInput<protocol::LoginInput>(body);
    TokenClaims claims;
    const UserRow user = checkPair(m_context, input.access, input.refresh, &claims);

    // The serial number is trimmed before the emptiness check, so one of blanks only is refused
    // before anything is stored.
    DeviceRow device;
    device.serialNumber = input.deviceInfo.serialNumber.trimmed();
    device.udid = input.deviceInfo.udid;
    device.model = input.deviceInfo.model;
    device.name = input.deviceInfo.name;
    device.system = int(input.deviceInfo.system);
    if (device.serialNumber.isEmpty())
        throw BadInput("body.input.deviceInfo.serialNumber must not be empty");

    const qint64 deviceId = m_context.devices.registerDevice(user.id, device);
    m_context.devices.openDeviceSession(deviceId, user.id, claims.sessionId);
    return roleOf(user);
}

QByteArray AuthEndpoints::refreshToken(const QJsonObject &body) const
{
    const auto input = readWireInput<protocol::RefreshTokenInput>(body);
    TokenClaims claims;
    // No new tokens are made here; the answer is the role as the user row has it now.
    return roleOf(checkPair(m_context, input.access, input.refresh, &claims));
}

QByteArray AuthEndpoints::logout(const Caller &caller) const
{
    m_context.devices.closeDeviceSession(caller.claims.sessionId);
    // The JSON text for a call that has no result.
    return "null";
}

} // namespace corvane::devserver
