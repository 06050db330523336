// Where a start goes: the splash container over stand-ins for the update steps, the sign-in check
// and the zone change, with the real scope manager over a registry of its own.

#include "core/auto_update/check_update_use_case.h"
#include "core/auto_update/setup_auto_update_use_case.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "domain/auth/is_authorized_use_case.h"
#include "features/splash/splash_bloc.h"

#include <QCoroSignal>
#include <QTest>

#include <stdexcept>

using namespace corvane;

namespace {

// A bare signal that a coroutine can await, so the test picks the moment an answer arrives. An
// emission is not remembered: one sent before anybody waits on it is lost.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Succeeds or fails at once, by choice of the constructor. The base is given null, so the override
// must do its work without anything from the base.
class UpdateStep : public SetupAutoUpdateUseCase
{
public:
    explicit UpdateStep(bool fails)
        : SetupAutoUpdateUseCase(nullptr)
        , m_fails(fails)
    {
    }
    QCoro::Task<> execute(const NoParams & = {}) override
    {
        if (m_fails)
            throw std::runtime_error("no feed");
        // Makes this function a coroutine, so the throw above is kept in the returned task and
        // surfaces where the caller awaits it, not at the call.
        co_return;
    }

private:
    bool m_fails;
};

class UpdateCheck : public CheckUpdateUseCase
{
public:
    explicit UpdateCheck(bool fails)
        : CheckUpdateUseCase(nullptr)
        , m_fails(fails)
    {
    }
    QCoro::Task<> execute(const NoParams & = {}) override
    {
        if (m_fails)
            throw std::runtime_error("feed unreachable");
        co_return;
    }

private:
    bool m_fails;
};

// Answers when its gate opens.
class SignedInCheck : public domain::IsAuthorizedUseCase
{
public:
    explicit SignedInCheck(bool authorized)
        : IsAuthorizedUseCase(nullptr)
        , m_authorized(authorized)
    {
    }
    QCoro::Task<bool> execute(const NoParams &) override
    {
        // Suspends until the test emits opened(); the stored verdict is handed back only after
        // that.
        auto opened = qCoro(&gate, &Gate::opened);
        co_await std::move(opened);
        co_return m_authorized;
    }
    Gate gate;

private:
    bool m_authorized;
};

class CountingNavigator : public AuthZoneNavigator
{
public:
    void goToAuthZone() override { ++toAuth; }
    void goToNonAuthZone() override { ++toNonAuth; }
    int toAuth = 0;
    int toNonAuth = 0;
};

// One start with its surroundings. The scope's callback captures this, so a World must stay at the
// address where it was built and cannot be copied or moved usefully.
struct World
{
    explicit World(bool authorized, bool setupFails = false, bool checkFails = false)
        : check(std::make_shared<SignedInCheck>(authorized))
        , navigator(std::make_shared<CountingNavigator>())
        , scopes(std::make_shared<AppScopes>(
              std::vector<AppScope>{AppScope{AppScopeType::auth, [this] { ++authPushes; }, {}}}, registry))
        , bloc(SplashBloc::make(std::make_shared<UpdateStep>(setupFails), std::make_shared<UpdateCheck>(checkFails),
                                check, scopes, navigator))
    {
    }
    // Runs also after a test has closed the container itself, so close() has to bear a second
    // call.
    ~World() { bloc->close(); }

    // Order matters: members are initialised as declared, so the registry and the counter exist
    // before the scopes that use them, and the container comes last because it takes check, scopes
    // and navigator. Destruction runs the other way round.
    Registry registry;
    int authPushes = 0;
    std::shared_ptr<SignedInCheck> check;
    std::shared_ptr<CountingNavigator> navigator;
    std::shared_ptr<AppScopes> scopes;
    std::shared_ptr<SplashBloc> bloc;
};

} // namespace

class TestSplashBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Signed in: the signed-in scope (its readiness leads to the shell); otherwise the sign-in
    // page. An update feed that fails never keeps the user out.
    void aStartGoesWhereTheSessionSays_data()
    {
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<bool>("setupFails");
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<int>("authPushes");
        QTest::addColumn<int>("toSignIn");
        QTest::newRow("signed in") << true << false << false << 1 << 0;
        QTest::newRow("signed out") << false << false << false << 0 << 1;
        // The setup step throws, yet the expected counts equal those of the plain signed-in row: 1
        // push, 0 visits to the sign-in page.
        QTest::newRow("feed not set up") << true << true << false << 1 << 0;
        QTest::newRow("check failed, signed out") << false << false << true << 0 << 1;
    }

    void aStartGoesWhereTheSessionSays()
    {
        QFETCH(bool, authorized);
        QFETCH(bool, setupFails);
        QFETCH(bool, checkFails);
        QFETCH(int, authPushes);
        QFETCH(int, toSignIn);
        World world(authorized, setupFails, checkFails);
        // Nothing is decided before the session is known.
        QCOMPARE(world.authPushes, 0);
        QCOMPARE(world.navigator->toNonAuth, 0);
        // Counts only if the container is already waiting at the gate. Neither update step
        // suspends, so nothing before the check needs the event loop.
        Q_EMIT world.check->gate.opened();
        // Waits for either outcome, so a wrong turn ends the wait too and the two comparisons
        // below tell which one was taken. Signed out gives 0 + 1.
        QTRY_COMPARE(world.authPushes + world.navigator->toNonAuth, 1);
        QCOMPARE(world.authPushes, authPushes);
        QCOMPARE(world.navigator->toNonAuth, toSignIn);
        // Stays 0 even when signed in: the container pushes the scope and leaves the navigator
        // alone.
        QCOMPARE(world.navigator->toAuth, 0);
    }

    // The splash page gone before the answer: the start goes nowhere from here.
    void aClosedContainerDecidesNothing()
    {
        // Authorized on purpose: without the close below, the answer would push the scope and the
        // zero would not hold.
        World world(true);
        world.bloc->close();
        Q_EMIT world.check->gate.opened();
        // Gives queued continuations their chance to run, so the zeros below do not merely come
        // from looking too early.
        QCoreApplication::processEvents();
        QCOMPARE(world.authPushes, 0);
        QCOMPARE(world.navigator->toNonAuth, 0);
    }
};

QTEST_MAIN(TestSplashBloc)
#include "test_splash_bloc.moc"
