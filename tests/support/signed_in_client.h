#pragma once

#include "support/dev_server_process.h"

#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/error_handler.h"
#include "core/registry/registry.h"
#include "data/di/device_di.h"
#include "data/di/employee_di.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/entities/authorization.h"
#include "support/scripted_connectivity.h"
#include "support/test_key.h"

namespace corvane::test {

// What a client sends to sign in as `email` from the computer `serial`, with tokens the
// development server's Google stand-in and identity provider hand out.
inline protocol::LoginInput loginInput(DevServerProcess &dev, const QString &email, const QString &serial)
{
    const QJsonObject tokens = dev.exchange(dev.googleAccessToken(email));
    protocol::LoginInput input;
    input.access = tokens.value("access_token").toString();
    input.refresh = tokens.value("refresh_token").toString();
    input.deviceInfo = {serial, QStringLiteral("udid-") + serial, QStringLiteral("Test Model"),
                        QStringLiteral("TEST-PC"), protocol::OperatingSystem::linux_};
    return input;
}

// One client of the development server signed in as `email` from the computer `serial` (one of
// the account's own keeps its device list as seeded), with a registry of its own holding what the
// device and employee modules register over its server provider.
struct SignedInClient
{
    std::shared_ptr<TestKey> key = std::make_shared<TestKey>();
    std::shared_ptr<ErrorHandler> errors = std::make_shared<ErrorHandler>(
        std::make_shared<InternetConnectionManager>(std::make_unique<ScriptedConnectivity>()));
    std::shared_ptr<ServerPodClientProvider> clientProvider;
    Registry registry;

    SignedInClient(DevServerProcess &dev, const QString &email, const QString &serial)
    {
        clientProvider =
            std::make_shared<ServerPodClientProvider>(QStringLiteral("http://127.0.0.1:%1").arg(dev.port()), key);
        registry.registerInstance<ServerPodProvider>(std::make_shared<ServerPodProvider>(clientProvider, errors));
        DeviceDI::setup(registry);
        EmployeeDI::setup(registry);
        const protocol::LoginInput input = loginInput(dev, email, serial);
        ServerPodAuthProvider auth(clientProvider, errors);
        syncAwait(auth.login(input));
        key->key = input.access;
    }

    template<class T> std::shared_ptr<T> get() { return registry.get<T>(); }
};

} // namespace corvane::test
