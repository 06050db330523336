#include "core/async/sync_await.h"
#include "core/errors/app_exception_types.h"
#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "core/ui_requests/popup_presenter.h"
#include "data/device_info/device_info_service.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "data/streaming/session_expired_exit.h"
#include "domain/auth/log_out_use_case.h"
#include "platform/device_identity.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/reversible_protection.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

namespace {
// One step of the retry count-down. With the 5 steps used below, a full count-down lasts 5 x 60 =
// 300 ms, so retries come quickly.
constexpr auto tick = 60ms;

class RecordingPopups : public PopupPresenter
{
public:
    QList<PopupNotification> shown;
    void showPopup(const PopupNotification &request) override { shown << request; }
};

// The signed-in part as the app has it: a registry with both scopes, the router's zone change and
// the popup layer, and the streaming provider wired to the session the way the auth scope wires it.
struct SignedInApp
{
    Registry registry;
    std::shared_ptr<CountingNavigator> navigator = std::make_shared<CountingNavigator>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<AppScopes> scopes;
    std::shared_ptr<ServerPodWebSocketProvider> provider;
    Subscription entities;

    explicit SignedInApp(ClientStack &stack)
    {
        registry.registerInstance<AuthZoneNavigator>(navigator);
        registry.registerInstance<PopupPresenter>(popups);
        // Both scopes get empty push actions: here they matter just by name, as the provider is
        // built by hand below.
        scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}}, AppScope{AppScopeType::auth, [] {}, {}}},
            registry);
        registry.registerInstance<AppScopes>(scopes);
        scopes->pushPreAuth();
        scopes->pushAuth();
        provider = std::make_shared<ServerPodWebSocketProvider>(stack.client, stack.connectivity, nullptr,
                                                                StreamingRetryTiming{tick, 5});
        // The hooks hold the session weakly, so they don't prolong its life. They use lock()
        // without a check, so the stack must outlive this object; the tests declare the stack
        // first for that reason.
        std::weak_ptr<SessionRepositoryImpl> session = stack.session;
        StreamingSessionHooks hooks;
        hooks.check = [session] { return session.lock()->isSessionValid(); };
        hooks.renew = [session] { return session.lock()->renewSession(); };
        // Captures this, so the object has to stay where it was built while the provider can still
        // call the hook.
        hooks.lost = [this] { SessionExpiredExit(registry).run(); };
        provider->setSessionHooks(hooks);
    }
    ~SignedInApp() { provider->dispose(); }

    void connect()
    {
        // The handler ignores what it gets; subscribing is what matters, because the first reader
        // of a pushed stream opens the connection. The member keeps that reader for as long as the
        // app lives.
        entities = provider->onDeviceConnectionStatusChanged().subscribe([](const WebSocketEndpoint::Entity &) {});
    }
    StreamingStatus status() const { return *provider->onConnectionStatusChanged().value(); }
};
// The scopes as the app has them, with what the signed-in scope holds of the streaming part: the
// provider (disposed with the scope) and a listener of its statuses standing for the screens.
struct ScopedApp
{
    Registry registry;
    std::shared_ptr<CountingNavigator> navigator = std::make_shared<CountingNavigator>();
    std::shared_ptr<AppScopes> scopes;

    explicit ScopedApp(ClientStack &stack)
    {
        registry.registerInstance<AuthZoneNavigator>(navigator);
        // The push action runs at a later pushAuth(), after this constructor has returned, so it
        // captures plain pointers to the registry member and the caller's stack. Both must still
        // exist then.
        Registry *r = &registry;
        ClientStack *s = &stack;
        scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}},
                                  AppScope{AppScopeType::auth, [r, s] { pushSignedIn(*r, *s); }, {}}},
            registry);
        registry.registerInstance<AppScopes>(scopes);
        scopes->pushPreAuth();
    }
    ~ScopedApp()
    {
        // Drops scopes from the top until the base one is left, so a test that ends signed in
        // still has its provider disposed while the stack exists.
        while (registry.currentScopeName() != QLatin1String(Registry::baseScopeName))
            registry.dropTopScope();
    }

    static void pushSignedIn(Registry &registry, ClientStack &stack)
    {
        auto provider = std::make_shared<ServerPodWebSocketProvider>(stack.client, stack.connectivity, nullptr,
                                                                     StreamingRetryTiming{tick, 5});
        // Registered while the signed-in scope is being pushed, so each sign-in gets a provider of
        // its own. No session hooks are set here.
        registry.registerInstance<ServerPodWebSocketProvider>(provider,
                                                              [](ServerPodWebSocketProvider &p) { p.dispose(); });
        registry.registerInstance<Subscription>(std::make_shared<Subscription>(
            provider->onDeviceConnectionStatusChanged().subscribe([](const WebSocketEndpoint::Entity &) {})));
    }

    StreamingStatus status()
    {
        // Looked up on each call, because the provider after a second sign-in is a different
        // object. Call it only while a signed-in scope exists.
        return *registry.get<ServerPodWebSocketProvider>()->onConnectionStatusChanged().value();
    }
    // Counts by name, so a scope left behind by a sign-out would show as 2 after the next sign-in.
    int signedInScopes() const { return int(registry.scopeNames().count(QStringLiteral("authScope"))); }
};
} // namespace

class TestStreamingSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;

    std::unique_ptr<ClientStack> signedIn()
    {
        auto s = std::make_unique<ClientStack>(*m_server, m_dir->filePath(QStringLiteral("prefs.ini")),
                                               QString::fromLatin1(DevServerProcess::employeeEmail),
                                               std::make_shared<ReversibleProtection>());
        // The preferences are initialized before signing in, since the session is stored in them.
        syncAwait(s->preferences->initialize());
        syncAwait(s->auth->signIn());
        return s;
    }
    int upgrades()
    {
        // Counts upgrades since the log was last cleared, whichever client made them; a test
        // wanting an exact figure clears the log first.
        int count = 0;
        for (const QJsonValue &entry : m_server->controlGet(QStringLiteral("requests")).toArray())
            count += entry[QStringLiteral("path")].toString() == QLatin1String("/websocket") ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<DevServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        AppLocalization::init();
        // The factory must be in place before init() reads the device's identity through it.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("STREAM-SESSION-SN"), QStringLiteral("uuid-2"),
                                    QStringLiteral("Model 2"), QStringLiteral("PC-2")}));
        syncAwait(DeviceInfoService::init());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The server outlives each test, so lifetimes shortened by an earlier row are put back
        // here.
        m_server->control(QStringLiteral("tokens/lifetimes"),
                          QJsonObject{{"accessLifetime", 300}, {"refreshLifetime", 3600}});
    }

    // The access token ran out while connected; the socket drops; the next opening renews the
    // session first and comes back with the new key.
    void dropAfterTheAccessTokenExpiredReconnectsWithARenewedKey()
    {
        // Set before signing in, so the first token already gets the 2 s life.
        m_server->control(QStringLiteral("tokens/lifetimes"), QJsonObject{{"accessLifetime", 2}});
        auto stack = signedIn();
        const QString before = syncAwait(stack->preferences->getSession())->accessToken;
        SignedInApp app(*stack);
        app.connect();
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::connected, 15000);

        // 2.5 s outlasts the 2 s token while the socket stays open; the drop comes after.
        QTest::qWait(2500);
        m_server->control(QStringLiteral("sockets/close"));
        // Waiting for this status first proves the drop was noticed. Without it the next line
        // could pass at once on the old connection.
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::waitingToRetry, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::connected, 15000);
        const QString after = syncAwait(stack->preferences->getSession())->accessToken;
        QVERIFY(after != before);
        QCOMPARE(app.navigator->toSignIn, 0);
        QVERIFY(app.popups->shown.isEmpty());
    }

    // When the session cannot be renewed the user lands on the sign-in page with the
    // "unauthorized" popup, and the connection stops trying.
    void sessionBeyondRenewalLeavesForTheSignInPage_data()
    {
        QTest::addColumn<bool>("serverRevokes"); // else the refresh token simply runs out
        QTest::newRow("refresh token expired") << false;
        QTest::newRow("key refused by the server") << true;
    }
    void sessionBeyondRenewalLeavesForTheSignInPage()
    {
        QFETCH(bool, serverRevokes);
        if (!serverRevokes)
            m_server->control(QStringLiteral("tokens/lifetimes"),
                              QJsonObject{{"accessLifetime", 2}, {"refreshLifetime", 2}});
        auto stack = signedIn();
        SignedInApp app(*stack);
        app.connect();
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::connected, 15000);

        // Either the server voids the tokens now, or both 2 s lifetimes run out during the wait.
        if (serverRevokes)
            m_server->control(QStringLiteral("tokens/expire"));
        else
            QTest::qWait(2500);
        m_server->control(QStringLiteral("sockets/close"));

        QTRY_COMPARE_WITH_TIMEOUT(app.navigator->toSignIn, 1, 15000);
        // Checked without waiting: the popup must already have been requested when the navigation
        // is seen.
        QCOMPARE(app.popups->shown.size(), 1);
        QCOMPARE(app.popups->shown.first(),
                 PopupNotification(ErrorPopupNotification::fromException(UnauthorizedException())));
        QTRY_COMPARE_WITH_TIMEOUT(app.registry.currentScopeName(), QStringLiteral("preAuthScope"), 5000);
        QCOMPARE(app.status(), StreamingStatus::disconnected);

        // Clears the earlier upgrades from the log. The wait of 20 x 60 = 1200 ms spans four
        // count-downs, so a connection still retrying would show up.
        m_server->send("DELETE", QStringLiteral("/dev/requests"), {});
        QTest::qWait(20 * tick.count()); // several count-downs' worth
        QCOMPARE(upgrades(), 0);
        QCOMPARE(app.navigator->toSignIn, 1);
    }

    // A sign-out, whether the user still counts as authorized or not (the tokens gone), leaves no
    // signed-in scope behind; the next sign-in then holds the one scope and the one streaming
    // connection: the server sees one upgrade per sign-in and one live connection at the end.
    void signOutLeavesOneScopeAndOneConnection_data()
    {
        QTest::addColumn<bool>("stillAuthorized");
        QTest::newRow("authorized") << true;
        QTest::newRow("no longer authorized") << false;
    }

    void signOutLeavesOneScopeAndOneConnection()
    {
        QFETCH(bool, stillAuthorized);
        // Closes sockets left from earlier rows, so the closing count at the end covers this row
        // alone.
        m_server->control(QStringLiteral("sockets/close"));
        auto stack = signedIn();
        m_server->send("DELETE", QStringLiteral("/dev/requests"), {});
        ScopedApp app(*stack);
        app.scopes->pushAuth();
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::connected, 15000);
        QCOMPARE(upgrades(), 1);

        // Removes the stored session, so the sign-out below starts without tokens.
        if (!stillAuthorized)
            syncAwait(stack->preferences->clearSessionInfo());
        domain::LogOutUseCase logOut(stack->auth, app.navigator, app.scopes);
        syncAwait(logOut.execute(NoParams{}));
        QCOMPARE(app.navigator->toSignIn, 1);
        // No wait here: the scope has to be gone by the time the sign-out completes.
        QCOMPARE(app.signedInScopes(), 0);

        syncAwait(stack->auth->signIn());
        app.scopes->pushAuth();
        QTRY_COMPARE_WITH_TIMEOUT(app.status(), StreamingStatus::connected, 15000);
        QTest::qWait(20 * tick.count()); // several count-downs' worth: nothing else may open
        QCOMPARE(app.signedInScopes(), 1);
        // The log was not cleared in between: one upgrade from the first sign-in plus one from the
        // second. A surviving old provider that reconnected would make it 3.
        QCOMPARE(upgrades(), 2);
        // The reply tells how many sockets were closed, which is how many were still open; a
        // leftover connection would make it 2.
        QCOMPARE(m_server->control(QStringLiteral("sockets/close")).object()[QStringLiteral("closed")].toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStreamingSession)
#include "test_streaming_session.moc"
