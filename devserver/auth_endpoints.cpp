#include "auth_endpoints.h"

#include "input_reader.h"
#include "server_context.h"
#include "server_error.h"

namespace corvane::devserver {

namespace {

struct CheckedPair
{
    TokenClaims access;
    UserRow user;
};

CheckedPair checkPair(const ServerContext &context, const InputReader &input)
{
    const auto access = context.tokens.verifyAccess(input.text(QStringLiteral("access")).toUtf8());
    if (!access)
        throw Unauthorized("The access token was not issued here or has expired");
    const auto refresh = context.tokens.verifyRefresh(input.text(QStringLiteral("refresh")).toUtf8());
    if (!refresh || refresh->sessionId != access->sessionId || refresh->userId != access->userId)
        throw Unauthorized("The refresh token does not belong to the access token");
    const auto user = context.users.byId(access->userId);
    if (!user)
        throw ServerError(ServerError::userNotFound, QStringLiteral("No user has the id %1").arg(access->userId));
    return {*access, *user};
}

int roleOf(const UserRow &user)
{
    return user.isAdmin ? 1 : 0;
}

} // namespace

QJsonValue AuthEndpoints::login(const QJsonObject &body) const
{
    const InputReader input = InputReader::member(body, QStringLiteral("input"), QStringLiteral("body"));
    const CheckedPair pair = checkPair(m_context, input);
    const InputReader info = input.object(QStringLiteral("deviceInfo"));

    DeviceRow device;
    device.serialNumber = info.text(QStringLiteral("serialNumber")).trimmed();
    device.udid = info.text(QStringLiteral("udid"));
    device.model = info.text(QStringLiteral("model"));
    device.name = info.text(QStringLiteral("name"));
    device.system = int(info.integer(QStringLiteral("system")));
    if (device.serialNumber.isEmpty())
        throw BadInput("input.deviceInfo.serialNumber must not be empty");
    if (device.system < 0 || device.system > 6)
        throw BadInput("input.deviceInfo.system is not an operating system");

    const qint64 deviceId = m_context.devices.registerDevice(pair.user.id, device);
    m_context.devices.openDeviceSession(deviceId, pair.user.id, pair.access.sessionId);
    return roleOf(pair.user);
}

QJsonValue AuthEndpoints::refreshToken(const QJsonObject &body) const
{
    const InputReader input = InputReader::member(body, QStringLiteral("input"), QStringLiteral("body"));
    return roleOf(checkPair(m_context, input).user);
}

QJsonValue AuthEndpoints::logout(const Caller &caller) const
{
    m_context.devices.closeDeviceSession(caller.claims.sessionId);
    return QJsonValue::Null;
}

} // namespace corvane::devserver
