/*
 * Builds the server pod part of the registry as the dependency setup does and checks what comes
 * out: a client with a normalised base address, or a failure that spreads to its dependants. A
 * second test follows a post-login error layer through the life of its scope. Registrations happen
 * inside pushScope(), and allReady() must be awaited before providers are used, because they are
 * built asynchronously.
 */
#include "core/async/sync_await.h"
#include "core/config/app_config.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/error_handler.h"
#include "core/errors/post_login_layer_error_handler.h"
#include "core/registry/registry.h"
#include "data/di/exception_di.h"
#include "data/di/server_pod_di.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/client/client.h"
#include "support/scripted_connectivity.h"

#include <QTest>

using namespace corvane;

namespace {

// Finishes at once; fills both callbacks of the post-login handler, whose effects are not under
// test.
QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

class TestServerPodDI : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The base address is normalised once; with or without its "/" the calls go to the same place.
    void baseAddress_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("base");
        QTest::newRow("without slash") << "http://127.0.0.1:8080/api"
                                       << "http://127.0.0.1:8080/api/";
        QTest::newRow("with slash") << "http://127.0.0.1:8080/api/"
                                    << "http://127.0.0.1:8080/api/";
        QTest::newRow("host only") << "HTTPS://Corvane.Example"
                                   << "https://corvane.example/";
        QTest::newRow("relative") << "api/" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void baseAddress()
    {
        QFETCH(QString, configured);
        QFETCH(QString, base);
        Registry registry;
        registry.pushScope(QStringLiteral("preAuthScope"), [&] {
            AppConfig config = AppConfig::defaults();
            config.serverPodUrl = configured;
            registry.registerInstance<AppConfig>(std::make_shared<AppConfig>(config));
            registry.registerInstance<InternetConnectionManager>(std::make_shared<InternetConnectionManager>(
                std::make_unique<test::ScriptedConnectivity>(ConnectivityKind::wifi)));
            // The session store registers the real key provider beside the preferences.
            registry.registerInstance<protocol::AuthenticationKeyProvider>(
                std::make_shared<protocol::NoAuthenticationKeyProvider>());
            ExceptionDI::setupPreAuth(registry);
            ServerPodDI::setup(registry);
        });
        if (base.isEmpty()) {
            // A bad address fails the client provider, and every provider built on it.
            QTRY_VERIFY(!registry.isReady<ServerPodClientProvider>());
            QVERIFY_THROWS_EXCEPTION(RegistryError, registry.get<ServerPodProvider>());
            // Rows with a bad address end here, as the checks below need a client that was built.
            return;
        }
        syncAwait(registry.allReady(), std::chrono::seconds(5));
        QCOMPARE(registry.get<ServerPodClientProvider>()->client().baseUrl(), base);
        QVERIFY(registry.get<ServerPodProvider>());
        QVERIFY(registry.get<ServerPodAuthProvider>());
        // Setup alone installs no hook that runs before requests.
        QVERIFY(!registry.get<ServerPodProvider>()->hasBeforeRequestHook());
    }

    void postLoginLayerFollowsTheScope()
    {
        Registry registry;
        registry.pushScope(QStringLiteral("preAuthScope"), [&] {
            registry.registerInstance<InternetConnectionManager>(std::make_shared<InternetConnectionManager>(
                std::make_unique<test::ScriptedConnectivity>(ConnectivityKind::wifi)));
            ExceptionDI::setupPreAuth(registry);
        });
        // Taken from the outer scope and held, so the same handler can be examined before and
        // after the inner scope goes.
        auto errors = registry.get<ErrorHandler>();
        registry.pushScope(QStringLiteral("authScope"), [&] {
            ExceptionDI::registerPostLoginLayer(
                registry, {}, [] { return std::make_shared<PostLoginLayerErrorHandler>(&nothing, &nothing); });
        });
        syncAwait(registry.allReady(), std::chrono::seconds(5));
        QCOMPARE(errors->layerHandlerCount(), std::size_t(1));
        // Popping is asynchronous and has to be awaited: the layer is detached during it, taking
        // the count from 1 back to 0 while the handler itself lives on.
        syncAwait(registry.popScope());
        QCOMPARE(errors->layerHandlerCount(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestServerPodDI)
#include "test_server_pod_di.moc"
