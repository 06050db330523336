#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "devices.myDevices", "devices.deviceSessions", "devices.userSessions".
class DeviceEndpoints
{
public:
    explicit DeviceEndpoints(ServerContext &context) : m_context(context) {}

    QJsonValue myDevices(const Caller &caller, const QJsonObject &body) const;
    QJsonValue deviceSessions(const Caller &caller, const QJsonObject &body) const;
    QJsonValue userSessions(const Caller &caller, const QJsonObject &body) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
