#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "devices.myDevices", "devices.deviceSessions", "devices.userSessions". Results are JSON text.
class DeviceEndpoints
{
public:
    explicit DeviceEndpoints(ServerContext &context)
        : m_context(context)
    {
    }

    QByteArray myDevices(const Caller &caller, const QJsonObject &body) const;
    QByteArray deviceSessions(const Caller &caller, const QJsonObject &body) const;
    QByteArray userSessions(const Caller &caller, const QJsonObject &body) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
