// The signed-in shell's state container: the role's tabs, demotion and promotion, tab changes that
// close an open history, and sign-out even when the session can no longer be renewed.

#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "domain/auth/auth_repository.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/session/get_current_user_role_use_case.h"
#include "domain/session/observe_user_role_use_case.h"
#include "domain/session/session_repository.h"
#include "domain/user/get_current_user_use_case.h"
#include "domain/user/observe_user_use_case.h"
#include "domain/user/user_repository.h"
#include "features/home/home_bloc.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"

#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using domain::UserRole;

// QTest::addColumn and QFETCH below carry UserRole through Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, ahead of the unnamed namespace.
Q_DECLARE_METATYPE(domain::UserRole)

namespace {

// One stream answers both the one-off role query and the role observation, so a single add to
// roles changes what both use cases see.
class FakeSession : public domain::SessionRepository
{
public:
    // Seeded at construction because userRole() dereferences value() without checking it first.
    ValueStream<UserRole> roles{UserRole::user};
    QCoro::Task<> startSession(domain::DeviceInfo, QString) override { co_return; }
    QCoro::Task<bool> isSessionValid() override { co_return false; }
    QCoro::Task<> endSession() override { co_return; }
    QCoro::Task<bool> renewSession() override { co_return false; }
    QCoro::Task<> removeAdminRole() override { co_return; }
    UserRole userRole() const override { return *roles.value(); }
    // Handed out by value, yet the tests need a role added to the member later to reach whoever
    // subscribed through this copy.
    ValueStream<UserRole> userRoleStream() const override { return roles; }
};

class FakeUsers : public domain::UserRepository
{
public:
    // anna() is static, so this initialiser can call it while the object is still being built.
    ValueStream<domain::User> users{anna()};
    static domain::User anna()
    {
        domain::User u;
        u.firstName = QStringLiteral("Anna");
        u.lastName = QStringLiteral("Kowalska");
        return u;
    }
    domain::User user() const override { return *users.value(); }
    ValueStream<domain::User> userStream() const override { return users; }
};

// A session that expired beyond renewal: nobody counts as authorized, nothing is cleared.
class ExpiredAuth : public domain::AuthRepository
{
public:
    // Stays 0 as long as the sign-out path asks isAuthorized() first and skips logOut() on a false
    // answer.
    int logOuts = 0;
    QCoro::Task<> signIn() override { co_return; }
    QCoro::Task<bool> isAuthorized() override { co_return false; }
    QCoro::Task<> logOut() override
    {
        ++logOuts;
        co_return;
    }
};

// The zone change the sign-out asks for, counted; the router below shows the page.
struct CountingZones : AuthZoneNavigator
{
    int toSignIn = 0;
    void goToAuthZone() override {}
    void goToNonAuthZone() override { ++toSignIn; }
};

} // namespace

// init() builds fresh fakes, router and scopes for each test, and cleanup() takes them down. The
// bloc is left to the test itself, since its starting role differs from case to case.
class TestHomeBloc : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeSession> m_session;
    std::shared_ptr<FakeUsers> m_users;
    std::shared_ptr<ExpiredAuth> m_auth;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<CountingZones> m_zones;
    std::unique_ptr<Registry> m_registry;
    std::shared_ptr<AppScopes> m_scopes;
    std::shared_ptr<HomeBloc> m_bloc;

    // The role goes into the stream before the bloc exists, so the bloc starts from it and not
    // from the seed. Both role use cases share m_session, and both user use cases share m_users,
    // which lets a test drive the bloc by adding to those streams.
    void makeBloc(UserRole role)
    {
        m_session->roles.add(role);
        m_bloc = HomeBloc::make(m_router, std::make_shared<domain::GetCurrentUserRoleUseCase>(m_session),
                                std::make_shared<domain::GetCurrentUserUseCase>(m_users),
                                std::make_shared<domain::LogOutUseCase>(m_auth, m_zones, m_scopes),
                                std::make_shared<domain::ObserveUserRoleUseCase>(m_session),
                                std::make_shared<domain::ObserveUserUseCase>(m_users));
    }

private Q_SLOTS:
    void initTestCase() { AppLocalization::init(); }

    void init()
    {
        m_session = std::make_shared<FakeSession>();
        m_users = std::make_shared<FakeUsers>();
        m_auth = std::make_shared<ExpiredAuth>();
        m_router = std::make_shared<AppRouter>(test::withPlainPages());
        m_router->rootNavigator()->resize(800, 600);
        // The home route has to be in place before a test reads the active tab or a nested stack.
        m_router->replaceAll(Route::home());
        m_zones = std::make_shared<CountingZones>();
        m_registry = std::make_unique<Registry>();
        // The scopes are given a reference to the registry, so the registry is created first and
        // released last. Their setup functions are empty: pushing them matters here for the scope
        // names the registry reports.
        m_scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}}, AppScope{AppScopeType::auth, [] {}, {}}},
            *m_registry);
        m_scopes->pushPreAuth();
        m_scopes->pushAuth();
    }

    // The bloc is closed while the router it was given still exists, and the scopes go before the
    // registry they refer to. The null check covers a test that stopped before makeBloc().
    void cleanup()
    {
        if (m_bloc)
            m_bloc->close();
        m_bloc.reset();
        m_router.reset();
        m_scopes.reset();
        m_registry.reset();
    }

    void roleChanges_data()
    {
        QTest::addColumn<UserRole>("start");
        QTest::addColumn<int>("startTab");
        QTest::addColumn<UserRole>("next");
        QTest::addColumn<int>("tabsBefore");
        QTest::addColumn<int>("tabsAfter");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("employee keeps two entries") << UserRole::user << 1 << UserRole::user << 2 << 2 << 1;
        QTest::newRow("administrator keeps three") << UserRole::admin << 2 << UserRole::admin << 3 << 3 << 2;
        // Tab 2 no longer exists once three tabs shrink to two, so the selection has to move.
        QTest::newRow("administrator demoted on Employees goes to General")
            << UserRole::admin << 2 << UserRole::user << 3 << 2 << 0;
        // Index 1 would still fit in the two remaining tabs, yet 0 is expected: a demotion resets
        // the tab and does not merely clamp it to the new range.
        QTest::newRow("administrator demoted on My devices goes to General")
            << UserRole::admin << 1 << UserRole::user << 3 << 2 << 0;
        QTest::newRow("employee promoted keeps the tab") << UserRole::user << 1 << UserRole::admin << 2 << 3 << 1;
    }
    void roleChanges()
    {
        QFETCH(UserRole, start);
        QFETCH(int, startTab);
        QFETCH(UserRole, next);
        QFETCH(int, tabsBefore);
        QFETCH(int, tabsAfter);
        QFETCH(int, tabAfter);
        makeBloc(start);
        QTRY_COMPARE(m_bloc->state().userRole, start);
        QCOMPARE(HomeTabs::visibleTo(m_bloc->state().userRole).size(), tabsBefore);
        m_bloc->changeTab(startTab);
        // The bloc's state and the router each hold a tab index, and the two must agree.
        QTRY_COMPARE(m_bloc->state().tabIndex, startTab);
        QCOMPARE(m_router->activeTabIndex(), startTab);

        m_session->roles.add(next);
        QTRY_COMPARE(m_bloc->state().userRole, next);
        QCOMPARE(HomeTabs::visibleTo(m_bloc->state().userRole).size(), tabsAfter);
        // The role is waited for, but the tab is compared at once: by the time the new role shows
        // in the state, the state's index and the router's must already have moved.
        QCOMPARE(m_bloc->state().tabIndex, tabAfter);
        QCOMPARE(m_router->activeTabIndex(), tabAfter);
    }

    void choosingATabClosesAnOpenHistory()
    {
        makeBloc(UserRole::user);
        m_router->push(Route::deviceHistory(7));
        const QString wrapper = QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name);
        // The history opens inside the My devices wrapper, on top of its list page, which makes
        // two entries; choosing the tab must bring that back to one.
        QCOMPARE(m_router->nestedStack(wrapper).size(), size_t(2));
        m_bloc->changeTab(1);
        QTRY_COMPARE(m_router->nestedStack(wrapper).size(), size_t(1));
        QCOMPARE(m_router->currentRoute()->name, QString::fromLatin1(routes::MyDevicesRoute.name));
    }

    void userUpdatesReachTheState()
    {
        makeBloc(UserRole::user);
        // Starts from the current user, so the job title is the one field that differs.
        domain::User renamed = m_users->user();
        renamed.jobTitle = QStringLiteral("Engineer");
        m_users->users.add(renamed);
        QTRY_COMPARE(m_bloc->state().user.jobTitle, std::optional<QString>(QStringLiteral("Engineer")));
    }

    void logOutWithExpiredSessionStillShowsSignIn()
    {
        makeBloc(UserRole::user);
        m_bloc->logOut();
        QTRY_COMPARE(m_router->currentRouteName(), QString::fromLatin1(routes::SignInRoute.name));
        // Nothing was signed out or cleared: the use case found nobody authorized. The signed-in
        // scope goes all the same, so the next sign-in cannot stack a second one on it.
        QCOMPARE(m_auth->logOuts, 0);
        QCOMPARE(m_zones->toSignIn, 1);
        // Polled, because the scope may go a little after the sign-in page appears.
        QTRY_COMPARE(m_registry->scopeNames().count(QStringLiteral("authScope")), 0);
    }
};

QTEST_MAIN(TestHomeBloc)
#include "test_home_bloc.moc"
