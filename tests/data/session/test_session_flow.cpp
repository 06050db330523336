#include "core/async/sync_await.h"
#include "core/errors/app_exception_types.h"
#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "data/device_info/device_info_service.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/auth/sign_in_use_case.h"
#include "features/auth/sign_in_bloc.h"
#include "platform/device_identity.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/reversible_protection.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {
} // namespace

class TestSessionFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_counter = 0;

    std::unique_ptr<ClientStack> stack(const QString &email = QString::fromLatin1(DevServerProcess::employeeEmail),
                                       const QString &clientSecret = {})
    {
        auto s = std::make_unique<ClientStack>(*m_server, prefsPath(), email, std::make_shared<ReversibleProtection>(),
                                               clientSecret);
        syncAwait(s->preferences->initialize());
        return s;
    }
    QString prefsPath() const { return m_dir->filePath(QStringLiteral("prefs-%1.ini").arg(m_counter)); }
    QByteArray rawStore() const
    {
        QFile f(prefsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<DevServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        AppLocalization::init();
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("SESSION-TEST-SN"), QStringLiteral("uuid-1"),
                                    QStringLiteral("Model 1"), QStringLiteral("PC-1")}));
        syncAwait(DeviceInfoService::init());
    }

    void init()
    {
        ++m_counter;
        m_dir = std::make_unique<QTemporaryDir>();
        m_server->control(QStringLiteral("tokens/lifetimes"),
                          QJsonObject{{"accessLifetime", 300}, {"refreshLifetime", 3600}});
    }

    void fullSignInThroughTheBrowser()
    {
        auto s = stack();
        syncAwait(s->auth->signIn());
        QVERIFY(s->preferences->isAuthorized());
        QCOMPARE(s->preferences->getUser()->email, QString::fromLatin1(DevServerProcess::employeeEmail));
        QCOMPARE(s->session->userRole(), domain::UserRole::user);
        const auto stored = syncAwait(s->preferences->getSession());
        QVERIFY(stored);
        QVERIFY(!rawStore().contains(stored->accessToken.toUtf8()));
        QVERIFY(!rawStore().contains(stored->refreshToken.toUtf8()));
        QVERIFY(syncAwait(s->auth->isAuthorized()));

        // The next start: new objects over the same store are authorized without signing in.
        auto next = stack();
        QVERIFY(syncAwait(next->auth->isAuthorized()));
        QCOMPARE(next->session->userRole(), domain::UserRole::user);
        QCOMPARE(syncAwait(next->serverPod->me()).email, QString::fromLatin1(DevServerProcess::employeeEmail));
    }

    // The user leaves the first browser tab unanswered, presses "try again" and the Google button
    // again: the first attempt's listener closes and its outcome is dropped, the second signs in,
    // and the signed-in part is pushed once.
    void secondPressReplacesTheWaitingSignIn()
    {
        auto s = stack();
        s->browser->silentOpens = 1;
        Registry registry;
        int authPushes = 0;
        auto scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}},
                                  AppScope{AppScopeType::auth, [&authPushes] { ++authPushes; }, {}}},
            registry);
        scopes->pushPreAuth();
        // No router: an outcome that was not dropped would be logged as having nowhere to show.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("sign-in failed")));
        auto bloc = SignInBloc::make(nullptr, std::make_shared<domain::SignInUseCase>(s->auth), scopes);

        bloc->signIn();
        QTRY_COMPARE(s->browser->opened.size(), 1);
        const QUrl firstRedirect(
            QUrlQuery(s->browser->opened.first()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        bloc->goBackToTryAgain();
        QTRY_VERIFY(!bloc->state().isSigningIn);
        bloc->signIn();
        QTRY_COMPARE(s->browser->opened.size(), 2);
        const QUrl secondRedirect(
            QUrlQuery(s->browser->opened.last()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        // Nothing listens for the first attempt any more (unless the system handed its port on).
        if (secondRedirect.port() != firstRedirect.port()) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(firstRedirect.port()));
            QVERIFY(!probe.waitForConnected(2000));
        }

        QTRY_VERIFY_WITH_TIMEOUT(s->preferences->isAuthorized(), 15000);
        QTRY_VERIFY(!bloc->state().isSigningIn);
        QCOMPARE(authPushes, 1);
        QCOMPARE(QUrlQuery(s->browser->opened.last()).queryItemValue(QStringLiteral("scope")),
                 QStringLiteral("openid email profile"));
        QTest::qWait(200);
        QCOMPARE(authPushes, 1);
    }

    void refreshInTheLastThirdStoresAndUsesNewTokens()
    {
        m_server->control(QStringLiteral("tokens/lifetimes"), QJsonObject{{"accessLifetime", 5}});
        auto s = stack(QString::fromLatin1(DevServerProcess::adminEmail));
        syncAwait(s->auth->signIn());
        const auto before = syncAwait(s->preferences->getSession());
        QCOMPARE(s->session->userRole(), domain::UserRole::admin);
        QTest::qWait(4200); // a 5 s token is due once 1 s is left
        // The call's session check renews first; the call then goes out with the new key.
        QCOMPARE(syncAwait(s->serverPod->me()).email, QString::fromLatin1(DevServerProcess::adminEmail));
        const auto after = syncAwait(s->preferences->getSession());
        QVERIFY(after && before && after->accessToken != before->accessToken);
        QCOMPARE(syncAwait(ServerPodKeyManager(s->preferences).get()), std::optional<QString>(after->accessToken));
        QCOMPARE(s->session->userRole(), domain::UserRole::admin);
    }

    // An identity provider that rotates refresh tokens has spent the old one once it answers. When
    // the server's refresh call then fails, the new pair is already stored: the next check tells the
    // server with it, and the user stays signed in.
    void renewedPairOutlivesAFailedServerRefresh()
    {
        DevServerProcess rotating({QStringLiteral("--refuse-reused-refresh-tokens"),
                                   QStringLiteral("--access-lifetime"), QStringLiteral("5")});
        QString error;
        QVERIFY2(rotating.start(&error), qPrintable(error));
        const QString admin = QString::fromLatin1(DevServerProcess::adminEmail);
        ClientStack s(rotating, prefsPath(), admin, std::make_shared<ReversibleProtection>());
        syncAwait(s.preferences->initialize());
        syncAwait(s.auth->signIn());
        const auto before = syncAwait(s.preferences->getSession());
        QVERIFY(before);

        QTest::qWait(4200); // a 5 s token is due once 1 s is left
        rotating.control(QStringLiteral("fail-next"),
                         QJsonObject{{"endpoint", "authorization.refreshToken"}, {"status", 500}, {"body", "boom"}});
        // The call's check renews: the provider answers, the server's refresh fails; the call goes on.
        QCOMPARE(syncAwait(s.serverPod->me()).email, admin);
        const auto renewed = syncAwait(s.preferences->getSession());
        QVERIFY(renewed);
        QVERIFY(renewed->refreshToken != before->refreshToken);

        rotating.send("DELETE", QStringLiteral("/dev/requests"), {});
        QVERIFY(syncAwait(s.session->isSessionValid()));
        const QByteArray log = QJsonDocument(rotating.controlGet(QStringLiteral("requests")).toArray()).toJson();
        QVERIFY2(log.contains("authorization.refreshToken"), log.constData());
        QCOMPARE(syncAwait(s.preferences->getSession()), renewed);
        QVERIFY(syncAwait(s.auth->isAuthorized()));
        QCOMPARE(s.session->userRole(), domain::UserRole::admin);

        // The stored refresh token is the live one: the next renewal is taken.
        QTest::qWait(4200);
        QCOMPARE(syncAwait(s.serverPod->me()).email, admin);
        const auto next = syncAwait(s.preferences->getSession());
        QVERIFY(next && next->refreshToken != renewed->refreshToken);
        QVERIFY(syncAwait(s.auth->isAuthorized()));
    }

    void expiredRefreshTokenIsNotAuthorizedAndClearsNothing()
    {
        m_server->control(QStringLiteral("tokens/lifetimes"),
                          QJsonObject{{"accessLifetime", 2}, {"refreshLifetime", 2}});
        auto s = stack();
        syncAwait(s->auth->signIn());
        QTest::qWait(2600);
        QVERIFY(!syncAwait(s->auth->isAuthorized()));
        QVERIFY(s->preferences->isAuthorized());
        QVERIFY(s->preferences->getUser());
        QVERIFY(syncAwait(s->preferences->getSession()));
    }

    void refreshAnsweredUnauthorizedRaises()
    {
        m_server->control(QStringLiteral("tokens/lifetimes"), QJsonObject{{"accessLifetime", 5}});
        {
            auto s = stack();
            syncAwait(s->auth->signIn());
        }
        QTest::qWait(4200);
        // The identity provider refuses this client: its answer is 401.
        auto wrongClient =
            stack(QString::fromLatin1(DevServerProcess::employeeEmail), QStringLiteral("not-the-secret"));
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(wrongClient->session->isSessionValid()));
        QVERIFY(!syncAwait(wrongClient->auth->isAuthorized()));
    }

    void logOutEndsTheServerSessionAndKeepsTheRole()
    {
        auto s = stack(QString::fromLatin1(DevServerProcess::adminEmail));
        syncAwait(s->auth->signIn());
        m_server->send("DELETE", QStringLiteral("/dev/requests"), {});
        syncAwait(s->auth->logOut());

        const QByteArray log = QJsonDocument(m_server->controlGet(QStringLiteral("requests")).toArray()).toJson();
        QVERIFY2(log.contains("authorization.logout"), log.constData());
        QVERIFY(!syncAwait(s->preferences->getSession()));
        QVERIFY(!s->preferences->getUser());
        QVERIFY(!s->preferences->isAuthorized());
        QCOMPARE(s->preferences->getUserRole(), std::optional<domain::UserRole>(domain::UserRole::admin));
        QVERIFY(!syncAwait(s->auth->isAuthorized()));
    }

    void failedProfileFetchKeepsTokensAndLeavesTheFlagDown()
    {
        auto s = stack();
        m_server->control(QStringLiteral("fail-next"),
                          QJsonObject{{"endpoint", "employee.me"}, {"status", 500}, {"body", "boom"}});
        QVERIFY_THROWS_EXCEPTION(AppException, syncAwait(s->auth->signIn()));
        QVERIFY(syncAwait(s->preferences->getSession()));
        QVERIFY(!s->preferences->isAuthorized());
        QVERIFY(!syncAwait(s->auth->isAuthorized()));
    }

    // A stored session that can never be read again (damaged, or sealed with a key that is gone)
    // counts as no session: it is removed, nothing fails, and signing in works at once.
    void unreadableSessionIsDroppedAndSignInWorks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("damaged sealing") << QStringLiteral("sealed:@@not-base64@@");
        QTest::newRow("sealed with a lost key")
            << QStringLiteral("sealed:") + QString::fromLatin1(QByteArray("sealed elsewhere").toBase64());
        QTest::newRow("not JSON") << QStringLiteral("{\"access_token\":");
    }
    void unreadableSessionIsDroppedAndSignInWorks()
    {
        QFETCH(QString, stored);
        {
            auto first = stack();
            syncAwait(first->auth->signIn());
        }
        {
            QSettings raw(prefsPath(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("session"), stored);
        }
        auto s = stack();
        QVERIFY(!syncAwait(s->auth->isAuthorized()));
        QVERIFY(!QSettings(prefsPath(), QSettings::IniFormat).contains(QStringLiteral("session")));

        syncAwait(s->auth->signIn());
        QVERIFY(syncAwait(s->auth->isAuthorized()));
        QCOMPARE(syncAwait(s->serverPod->me()).email, QString::fromLatin1(DevServerProcess::employeeEmail));
    }

    // A renewal still on its way when the user signs out must not bring the tokens back.
    void signOutWinsOverARenewalInFlight()
    {
        m_server->control(QStringLiteral("tokens/lifetimes"), QJsonObject{{"accessLifetime", 5}});
        auto s = stack();
        syncAwait(s->auth->signIn());
        QTest::qWait(4200);
        QCoro::Task<bool> renewal = s->session->isSessionValid(); // the refresh is now on the wire
        syncAwait(s->auth->logOut());
        QVERIFY(syncAwait(std::move(renewal)));

        QVERIFY(!syncAwait(s->preferences->getSession()));
        QCOMPARE(syncAwait(ServerPodKeyManager(s->preferences).get()), std::optional<QString>());
        auto next = stack();
        QVERIFY(!syncAwait(next->auth->isAuthorized()));
        QVERIFY(!syncAwait(next->preferences->getSession()));
    }

    // Signing in as someone else after a session expired: if the new profile cannot be fetched, the
    // previous person's name and flag are gone, never shown beside the new person's tokens.
    void newSignInClearsThePreviousUserFirst()
    {
        {
            auto first = stack();
            syncAwait(first->auth->signIn());
            QCOMPARE(first->preferences->getUser()->email, QString::fromLatin1(DevServerProcess::employeeEmail));
        }
        m_server->control(QStringLiteral("fail-next"),
                          QJsonObject{{"endpoint", "employee.me"}, {"status", 500}, {"body", "boom"}});
        auto second = stack(QString::fromLatin1(DevServerProcess::adminEmail));
        QVERIFY_THROWS_EXCEPTION(AppException, syncAwait(second->auth->signIn()));
        QVERIFY(!second->preferences->getUser());
        QVERIFY(!second->preferences->isAuthorized());
        QVERIFY(!syncAwait(second->auth->isAuthorized()));
        QCOMPARE(second->session->userRole(), domain::UserRole::admin);
    }

    // Whether the user still counts as authorized or not, a sign-out ends on the sign-in page
    // with the signed-in scope gone; only an authorized session has anything to clear.
    void signOutLeavesNoSignedInScope_data()
    {
        QTest::addColumn<bool>("authorized");
        QTest::newRow("still authorized") << true;
        QTest::newRow("no longer authorized") << false;
    }

    void signOutLeavesNoSignedInScope()
    {
        QFETCH(bool, authorized);
        auto s = stack();
        syncAwait(s->auth->signIn());
        if (!authorized)
            syncAwait(s->preferences->clearSessionInfo());

        Registry registry;
        auto scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}}, AppScope{AppScopeType::auth, [] {}, {}}},
            registry);
        scopes->pushPreAuth();
        scopes->pushAuth();
        auto navigator = std::make_shared<CountingNavigator>();
        domain::LogOutUseCase logOut(s->auth, navigator, scopes);
        syncAwait(logOut.execute(NoParams{}));

        QCOMPARE(navigator->toSignIn, 1);
        QCOMPARE(registry.currentScopeName(), QStringLiteral("preAuthScope"));
        QVERIFY(!s->preferences->isAuthorized());

        // A second signed-in scope never stacks on a first one.
        scopes->pushAuth();
        scopes->pushAuth();
        QCOMPARE(registry.scopeNames().count(QStringLiteral("authScope")), 1);
    }
};

QTEST_GUILESS_MAIN(TestSessionFlow)
#include "test_session_flow.moc"
