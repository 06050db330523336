#pragma once

#include "dev_settings.h"

#include <QObject>

#include <memory>

namespace corvane::devserver {

class AppServer;
class AvatarImages;
class ControlApi;
class DevDatabase;
class DevHttpServer;
class GoogleStandIn;
class IdentityProvider;
struct DevOptions;
struct ServerContext;
class StreamingHub;
class TokenService;

// Every party of the development stack on one loopback port.
class DevStack : public QObject
{
    Q_OBJECT
public:
    // Opens (and on first start seeds) the database of `dataDir`. Throws std::runtime_error.
    DevStack(const DevOptions &options, const QString &dataDir, QObject *parent = nullptr);
    ~DevStack() override;

    // Listens on 127.0.0.1 only; answers the port, or 0 when the port cannot be had.
    quint16 listen(quint16 port);

    // The client's configuration file for a server on this port.
    static QByteArray clientConfig(quint16 port, const DevSettings &settings);

private:
    void routeAll();

    DevSettings m_settings;
    std::unique_ptr<DevDatabase> m_db;
    std::unique_ptr<TokenService> m_tokens;
    std::unique_ptr<ServerContext> m_context;
    std::unique_ptr<DevHttpServer> m_http;
    std::unique_ptr<GoogleStandIn> m_google;
    std::unique_ptr<IdentityProvider> m_identity;
    std::unique_ptr<AppServer> m_app;
    std::unique_ptr<AvatarImages> m_avatars;
    std::unique_ptr<StreamingHub> m_hub;
    std::unique_ptr<ControlApi> m_control;
};

} // namespace corvane::devserver
