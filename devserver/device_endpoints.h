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
    // Where the seven days of a device's status begin (UTC ms) for a caller whose clock is
    // `offsetMs` ahead of UTC: local midnight six days before the caller's today.
    static qint64 localWeekStart(qint64 nowMs, qint64 offsetMs);
    QByteArray deviceSessions(const Caller &caller, const QJsonObject &body) const;
    QByteArray userSessions(const Caller &caller, const QJsonObject &body) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
