/*
 * Builds the parties of the stack around one database and one HTTP server and connects them by
 * path. The constructor opens and seeds the database, creates the shared token service and
 * context, then the parties that work on them, and finally the routes. The public address and the
 * token issuer are known only after listen() has bound a port, so the stack is ready for clients
 * after that call, not after construction. clientConfig() gives a client the addresses that match
 * these routes.
 */
#include "dev_stack.h"

#include "app_server.h"
#include "avatar_images.h"
#include "control_api.h"
#include "demo_seeder.h"
#include "dev_database.h"
#include "dev_http_server.h"
#include "dev_options.h"
#include "dev_request.h"
#include "google_stand_in.h"
#include "identity_provider.h"
#include "server_context.h"
#include "streaming_hub.h"
#include "update_feed.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>

namespace corvane::devserver {

DevStack::DevStack(const DevOptions &options, const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_settings(DevSettings::loadOrCreate(dataDir, options))
{
    m_db = std::make_unique<DevDatabase>(QDir(dataDir).filePath(QStringLiteral("devserver.sqlite")));
    // SQLite reports user_version 0 for a new file. The version is set to 1 after the seeding, so
    // a start that fails halfway is not taken for a seeded database. On a database already at 1
    // the seed option has no effect.
    if (m_db->scalar(QStringLiteral("PRAGMA user_version")).toInt() == 0) {
        if (options.seed == QLatin1String("demo")) {
            DemoSeeder::seedDemo(*m_db);
        } else {
            // One transaction for all catalogues: if seeding throws, nothing is committed and the
            // tables do not stay half filled.
            m_db->transaction();
            DemoSeeder::seedCatalogues(*m_db);
            m_db->commit();
        }
        m_db->run(QStringLiteral("PRAGMA user_version = 1"));
    }
    // No streaming connection outlives the process: close the sessions an earlier run left open.
    // (Seeded sessions belong to sign-ins without a session id and keep their state.)
    m_db->run(QStringLiteral("UPDATE user_sessions SET closed_at = ? WHERE closed_at IS NULL AND device_session_id IN"
                             " (SELECT id FROM device_sessions WHERE sid IS NOT NULL)"),
              {QDateTime::currentMSecsSinceEpoch()});
    // Without options, access tokens last 300 seconds (5 minutes) and refresh tokens 1800 (30
    // minutes). The signing key comes from the stored settings and so stays the same across
    // restarts.
    m_tokens = std::make_unique<TokenService>(JwtCodec(m_settings.signingKey), options.accessLifetime.value_or(300),
                                              options.refreshLifetime.value_or(1800));
    m_context = std::make_unique<ServerContext>(*m_db, *m_tokens, m_settings.secureNetworks, m_settings.loopbackSeenAs);
    m_http = std::make_unique<DevHttpServer>();
    m_google = std::make_unique<GoogleStandIn>(m_context->users, m_tokens->codec(), m_settings.googleClientId);
    m_identity = std::make_unique<IdentityProvider>(*m_context, *m_google, m_settings.clientSecret);
    m_app = std::make_unique<AppServer>(*m_context);
    m_avatars = std::make_unique<AvatarImages>(m_context->users);
    m_hub = std::make_unique<StreamingHub>(*m_context);
    // The control API is handed the server and four of the parties, so it has to be created after
    // them.
    m_control = std::make_unique<ControlApi>(*m_context, *m_http, *m_app, *m_hub, *m_identity, *m_google);
    m_updates = std::make_unique<UpdateFeed>(m_settings.updateSigningKey, options.publishTestRelease,
                                             options.testReleaseMsi, options.tamperTestRelease);
    routeAll();
}

DevStack::~DevStack()
{
    // The hub closes its recorded sessions in the database, so it goes before the database.
    m_hub.reset();
}

// The handlers capture this and follow the member pointers when a request arrives, so the parties
// must exist for as long as requests are served.
void DevStack::routeAll()
{
    m_http->route(QString::fromLatin1(IdentityProvider::tokenPath), false,
                  [this](const DevRequest &r) { return m_identity->token(r); });
    m_http->route(QStringLiteral("/o/oauth2/v2/auth"), false,
                  [this](const DevRequest &r) { return m_google->authorize(r); });
    // An exact match: a path below "/token" goes to the application server through the fallback.
    m_http->route(QStringLiteral("/token"), false, [this](const DevRequest &r) { return m_google->token(r); });
    m_http->route(QStringLiteral("/dev"), true, [this](const DevRequest &r) { return m_control->handle(r); });
    m_http->route(QStringLiteral("/updates"), true, [this](const DevRequest &r) { return m_updates->handle(r); });
    m_http->route(QStringLiteral("/avatars"), true, [this](const DevRequest &r) { return m_avatars->handle(r); });
    // Reached by plain requests only, since DevHttpServer decides upgrades before it looks at the
    // routes.
    m_http->route(QStringLiteral("/websocket"), false, [](const DevRequest &) {
        return HttpReply::error(400, QStringLiteral("badRequest"),
                                QStringLiteral("The streaming endpoint needs a WebSocket upgrade"));
    });
    // Takes each path that no route above matches, so unknown paths are answered by the
    // application server and not by the HTTP server's own 404.
    m_http->setFallback([this](const DevRequest &r) { return m_app->handle(r); });
    m_http->setWebSocketCheck([this](const DevRequest &r) { return m_hub->acceptsKey(r); });
    connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        // One signal can find several connections waiting, so the queue is emptied each time.
        while (m_http->hasPendingWebSocketConnections())
            m_hub->adopt(m_http->nextPendingWebSocketConnection());
    });
}

quint16 DevStack::listen(quint16 port)
{
    const quint16 bound = m_http->listen(QHostAddress::LocalHost, port);
    // Built from the bound port because the requested one may be 0. If binding fails, address and
    // issuer stay as they were and the caller gets 0.
    if (bound != 0) {
        m_context->publicBase = QStringLiteral("http://127.0.0.1:%1").arg(bound);
        m_tokens->setIssuer(m_context->publicBase + QStringLiteral("/auth/realms/orlenta-group"));
    }
    return bound;
}

// Static, so the configuration can be made without opening a database. The port must be the real
// one, as 0 would give addresses no client can reach. Of the update key only the public half is
// handed out, and the token-signing key is left out.
QByteArray DevStack::clientConfig(quint16 port, const DevSettings &settings)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QJsonObject config{
        {"serverPodUrl", base + '/'},
        {"apiUrl", base + QStringLiteral("/api/v2/")},
        {"keycloakUrl", base},
        {"autoUpdateFeedUrl", base + QStringLiteral("/updates/")},
        {"keycloakClientSecret", settings.clientSecret},
        {"googleClientId", settings.googleClientId},
        {"googleAuthorizationEndpoint", base + QStringLiteral("/o/oauth2/v2/auth")},
        {"googleTokenEndpoint", base + QStringLiteral("/token")},
        {"updatePublicKey", QString::fromLatin1(UpdateFeed::publicKeyOf(settings.updateSigningKey).toBase64())}};
    return QJsonDocument(config).toJson();
}

} // namespace corvane::devserver
