/*
 * Gives streaming tests a signed-in device on a development server, with connectivity and network
 * interfaces they can script. ConnectionWorld::start() has to succeed first, since it creates the
 * server client and the connectivity manager that provider() hands to each streaming provider.
 * Tests then change what the server reports with setStatus(), and count the connections it was
 * asked for with clearRequests() and upgrades(). pushedIp() reads the address out of an entity
 * that a stream delivered.
 */
#pragma once

#include "core/connectivity/internet_connection_manager.h"
#include "core/vpn/vpn_connection_manager.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "platform/connectivity_observer.h"
#include "platform/network_interfaces.h"
#include "protocol/client/client.h"
#include "protocol/entities/devices.h"
#include "protocol/key_provider.h"
#include "support/dev_server_process.h"
#include "support/scripted_connectivity.h"
#include "support/test_key.h"

#include <QJsonArray>

namespace corvane::test {

// list() returns a copy of the public vector, so a test changes what the next call sees by
// assigning interfaces, for instance from withVpn().
class ScriptedInterfaces : public platform::NetworkInterfaces
{
public:
    std::vector<platform::NetworkInterfaceInfo> interfaces = wiredOnly();

    std::vector<platform::NetworkInterfaceInfo> list() override { return interfaces; }

    static std::vector<platform::NetworkInterfaceInfo> wiredOnly()
    {
        return {{QStringLiteral("lo"), true, {{QStringLiteral("127.0.0.1"), true, false}}, {}},
                {QStringLiteral("eth0"), true, {{QStringLiteral("192.168.1.20"), false, false}}, {}}};
    }
    // Named the way OpenVPN names its adapter here ("wg0" would carry none of the VPN fragments).
    static std::vector<platform::NetworkInterfaceInfo> withVpn()
    {
        // Starts from the wired list, so the added adapter is the only difference between the two
        // states.
        auto list = wiredOnly();
        list.push_back({QStringLiteral("tun0"), true, {{QStringLiteral("10.8.0.2"), false, false}}, {}});
        return list;
    }
};

// One development server, one signed-in device and the pre-auth objects a streaming provider
// needs, shared by the tests of a file the way the pre-auth scope is shared by sign-ins.
struct ConnectionWorld
{
    // signIn() registers the device under this serial and deviceOf() finds it again by the same
    // one.
    static constexpr const char *serial = "CONN-TEST-SN";

    DevServerProcess server;
    // Not owned: it points into connectivity, is null until start() has run, and is valid only
    // while that manager keeps its observer.
    ScriptedConnectivity *connectivityObserver = nullptr;
    std::shared_ptr<InternetConnectionManager> connectivity;
    std::shared_ptr<ScriptedInterfaces> interfaces = std::make_shared<ScriptedInterfaces>();
    std::shared_ptr<VpnConnectionManager> vpn = std::make_shared<VpnConnectionManager>(interfaces);
    std::shared_ptr<TestKey> key = std::make_shared<TestKey>();
    std::shared_ptr<ServerPodClientProvider> clientProvider;
    qint64 deviceId = 0;
    QString employeeKey;

    // On failure returns false with the reason in *error, which must not be null.
    bool start(QString *error)
    {
        if (!server.start(error))
            return false;
        auto observer = std::make_unique<ScriptedConnectivity>();
        // The pointer is taken before the move, which leaves observer empty.
        connectivityObserver = observer.get();
        connectivity = std::make_shared<InternetConnectionManager>(std::move(observer));
        employeeKey =
            server.signIn(QString::fromLatin1(DevServerProcess::employeeEmail), QString::fromLatin1(serial)).access;
        key->key = employeeKey;
        // Has to come after the sign-in, which is what sends the device's serial to the server.
        deviceId = deviceOf(QString::fromLatin1(DevServerProcess::employeeEmail), QString::fromLatin1(serial));
        clientProvider = std::make_shared<ServerPodClientProvider>(server.url(QStringLiteral("/")).toString(), key);
        // The two checks cover different failures: an empty key means that no token was issued,
        // and an id of 0 that the account lists no device with this serial.
        if (employeeKey.isEmpty() || deviceId == 0) {
            *error = QStringLiteral("signing the test device in failed");
            return false;
        }
        return true;
    }

    // Valid only after start() has created clientProvider.
    protocol::Client &client() { return clientProvider->client(); }

    // Each call makes a new provider over the same client, connectivity and VPN objects, so a
    // scripted change reaches every provider of this world. The tick lets a test choose its own
    // retry pace.
    std::shared_ptr<ServerPodWebSocketProvider> provider(std::chrono::milliseconds tick)
    {
        return std::make_shared<ServerPodWebSocketProvider>(clientProvider, connectivity, vpn,
                                                            StreamingRetryTiming{tick, 5});
    }

    // Walks the accounts the server lists and looks for the serial only under the matching
    // address. 0 stands for not found, whether the account or the device is missing.
    qint64 deviceOf(const QString &email, const QString &serialNumber)
    {
        for (const QJsonValue &account : server.controlGet(QStringLiteral("accounts")).toArray()) {
            if (account[QStringLiteral("email")].toString() != email)
                continue;
            for (const QJsonValue &device : account[QStringLiteral("devices")].toArray()) {
                if (device[QStringLiteral("serialNumber")].toString() == serialNumber)
                    return device[QStringLiteral("id")].toInteger();
            }
        }
        return 0;
    }

    // Sets what the server sees for a device (pushed to its open connections, if any).
    void setStatus(qint64 device, const QString &ip, bool isSecure)
    {
        server.control(QStringLiteral("status"), QJsonObject{{"deviceId", device}, {"ip", ip}, {"isSecure", isSecure}});
    }

    void clearRequests() { server.send("DELETE", QStringLiteral("/dev/requests"), {}); }
    // Streaming connections the server was asked for since the last clearRequests().
    int upgrades()
    {
        // Counts log entries whose path is exactly "/websocket", so ordinary calls made in between
        // do not matter: entries for "/websocket", "/token" and "/websocket" give 2.
        int count = 0;
        for (const QJsonValue &entry : server.controlGet(QStringLiteral("requests")).toArray())
            count += entry[QStringLiteral("path")].toString() == QLatin1String("/websocket") ? 1 : 0;
        return count;
    }
};

// No entity and an entity of another type both give nullopt, while a status with an empty address
// still gives a value.
inline std::optional<QString> pushedIp(const WebSocketEndpoint::Entity &entity)
{
    if (!entity)
        return std::nullopt;
    if (const auto *status = entity->as<protocol::DeviceConnectionStatus>())
        return status->ip;
    return std::nullopt;
}

} // namespace corvane::test
