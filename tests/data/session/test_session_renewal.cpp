// Token renewal with refresh-token rotation, against counting stand-ins of the identity provider
// and the application server: however many callers find the tokens due at once (a call's session
// check and the streaming connection's), one refresh goes out and every caller waits for it. A
// second refresh with the same token is what a rotating identity provider refuses, and that
// refusal would sign the user out.

#include "core/async/sync_await.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/format_error.h"
#include "data/keycloak/keycloak_api_provider.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/session/session_api_provider.h"
#include "data/session/session_life_time_helper.h"
#include "data/session/session_repository_impl.h"
#include "protocol/key_provider.h"
#include "support/reversible_protection.h"
#include "support/test_tokens.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {
// An identity provider that rotates refresh tokens: each one buys one new pair, after a short
// wait; offered again, it is refused.
class RotatingIdentityProvider : public KeycloakApiProvider
{
public:
    RotatingIdentityProvider()
        : KeycloakApiProvider(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("secret"), nullptr)
    {
    }

    QString current;
    int refreshes = 0;
    int refused = 0;

    QCoro::Task<KeycloakSession> refreshSession(QString refreshToken) override
    {
        ++refreshes;
        co_await QCoro::sleepFor(50ms);
        if (refreshToken != current) {
            ++refused;
            throw UnauthorizedException();
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        current = makeTimedToken(now, 0, 3600 + refreshes); // a new token each time
        co_return KeycloakSession{makeTimedToken(now, 0, 300), current};
    }
};

class CountingSessionApi : public SessionApiProvider
{
public:
    int refreshes = 0;
    QCoro::Task<domain::UserRole> startSession(protocol::DeviceInfo, KeycloakSession) override
    {
        co_return domain::UserRole::user;
    }
    QCoro::Task<domain::UserRole> refreshSession(KeycloakSession) override
    {
        ++refreshes;
        co_return domain::UserRole::user;
    }
    QCoro::Task<> endSession() override { co_return; }
};

QCoro::Task<bool> checkSession(SessionRepositoryImpl *repository)
{
    co_return co_await repository->isSessionValid();
}

QCoro::Task<bool> renewSession(SessionRepositoryImpl *repository)
{
    co_return co_await repository->renewSession();
}

// A session repository over a fresh preferences store, an identity provider that rotates refresh
// tokens and a server that counts its refresh calls.
struct RenewalFixture
{
    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesProvider> preferences = std::make_shared<SharedPreferencesProvider>(
        std::make_shared<ReversibleProtection>(), dir.filePath(QStringLiteral("prefs.ini")));
    std::shared_ptr<RotatingIdentityProvider> identity = std::make_shared<RotatingIdentityProvider>();
    std::shared_ptr<CountingSessionApi> sessionApi = std::make_shared<CountingSessionApi>();
    std::shared_ptr<ServerPodClientProvider> client = std::make_shared<ServerPodClientProvider>(
        QStringLiteral("http://127.0.0.1:9/"), std::make_shared<protocol::NoAuthenticationKeyProvider>());
    SessionRepositoryImpl repository{identity, client, sessionApi, preferences};

    RenewalFixture() { syncAwait(preferences->initialize()); }
};

} // namespace

class TestSessionRenewal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Callers of each kind at once, all while the tokens are due: one refresh goes out, nobody is
    // refused, every caller hears that the session goes on, and the stored pair is the new one.
    void concurrentCallersShareOneRenewal_data()
    {
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("renewals");
        QTest::newRow("two session checks") << 2 << 0;
        QTest::newRow("a check and a forced renewal") << 1 << 1;
        QTest::newRow("five of each") << 5 << 5;
    }

    void concurrentCallersShareOneRenewal()
    {
        QFETCH(int, checks);
        QFETCH(int, renewals);
        RenewalFixture f;
        auto &[dir, preferences, identity, sessionApi, client, repository] = f;

        // An access token with 10 % of its life left: due for renewal.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        identity->current = makeTimedToken(now, 0, 3600);
        const KeycloakSession due{makeTimedToken(now, 270, 30), identity->current};
        syncAwait(preferences->setSession(due));

        std::vector<QCoro::Task<bool>> callers;
        for (int i = 0; i < checks; ++i)
            callers.push_back(checkSession(&repository));
        for (int i = 0; i < renewals; ++i)
            callers.push_back(renewSession(&repository));
        for (auto &caller : callers)
            QVERIFY(syncAwait(std::move(caller), 5s));

        QCOMPARE(identity->refused, 0);
        QCOMPARE(identity->refreshes, 1);
        QCOMPARE(sessionApi->refreshes, 1);
        const auto stored = syncAwait(preferences->getSession());
        QVERIFY(stored);
        QCOMPARE(stored->refreshToken, identity->current);

        // Once it is over, a renewal asked for later is a renewal of its own, with the new token.
        QVERIFY(syncAwait(repository.renewSession(), 5s));
        QCOMPARE(identity->refreshes, 2);
        QCOMPARE(identity->refused, 0);
    }

    // A fresh access token needs no refresh, so the refresh token is not read: whatever it looks
    // like, the session is valid and nothing is renewed.
    void freshAccessTokenLeavesTheRefreshTokenUnread_data()
    {
        QTest::addColumn<QString>("refreshToken");
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QTest::newRow("opaque") << QStringLiteral("8f1c2a0e-opaque-refresh-handle");
        QTest::newRow("without exp") << makeToken(QJsonObject{{QStringLiteral("sub"), QStringLiteral("user-1")}});
        QTest::newRow("normal") << makeTimedToken(now, 0, 3600);
    }
    void freshAccessTokenLeavesTheRefreshTokenUnread()
    {
        QFETCH(QString, refreshToken);
        RenewalFixture f;
        auto &[dir, preferences, identity, sessionApi, client, repository] = f;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        syncAwait(preferences->setSession(KeycloakSession{makeTimedToken(now, 10, 290), refreshToken}));

        QVERIFY(syncAwait(repository.isSessionValid(), 5s));
        QCOMPARE(identity->refreshes, 0);
        QCOMPARE(sessionApi->refreshes, 0);
        // The helper answers the refresh token's questions only when asked them.
        const SessionLifeTimeHelper lifetime(KeycloakSession{makeTimedToken(now, 10, 290), refreshToken}, now);
        QVERIFY(!lifetime.shouldRefresh());
        if (QTest::currentDataTag() == QLatin1String("normal"))
            QVERIFY(lifetime.canRefresh());
        else
            QVERIFY_THROWS_EXCEPTION(FormatError, (void)lifetime.canRefresh());
    }

    // A refused renewal is every waiting caller's answer: none of them starts one of its own.
    void aRefusalReachesEveryCallerOnce()
    {
        RenewalFixture f;
        auto &[dir, preferences, identity, sessionApi, client, repository] = f;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        identity->current = makeTimedToken(now, 0, 3600);
        // A refresh token the identity provider no longer takes.
        syncAwait(preferences->setSession(KeycloakSession{makeTimedToken(now, 270, 30), makeTimedToken(now, 0, 3599)}));

        auto first = renewSession(&repository);
        auto second = renewSession(&repository);
        auto third = renewSession(&repository);
        QVERIFY(!syncAwait(std::move(first), 5s));
        QVERIFY(!syncAwait(std::move(second), 5s));
        QVERIFY(!syncAwait(std::move(third), 5s));
        QCOMPARE(identity->refreshes, 1);
    }
};

QTEST_GUILESS_MAIN(TestSessionRenewal)
#include "test_session_renewal.moc"
