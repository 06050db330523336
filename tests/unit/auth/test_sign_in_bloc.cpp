#include "core/async/sync_await.h"
#include "core/navigation/popup_presenter.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "domain/auth/sign_in_use_case.h"
#include "features/auth/sign_in_bloc.h"

#include <QCoroTimer>
#include <QTest>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
// A sign-in that stays in the browser step until the test lets it finish.
class WaitingAuthRepository : public domain::AuthRepository
{
public:
    int signIns = 0;
    bool released = false;

    QCoro::Task<> signIn() override
    {
        ++signIns;
        while (!released)
            co_await QCoro::sleepFor(10ms);
    }
    QCoro::Task<bool> isAuthorized() override { co_return false; }
    QCoro::Task<> logOut() override { co_return; }
};

} // namespace

class TestSignInBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The button comes back while the browser step waits ("try again"); pressing it then must not
    // start a second sign-in beside the first, which would push the signed-in part twice.
    void secondSignInWhileOneRunsIsIgnored()
    {
        Registry registry;
        int authPushes = 0;
        auto scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}},
                                  AppScope{AppScopeType::auth, [&authPushes] { ++authPushes; }, {}}},
            registry);
        scopes->pushPreAuth();
        auto repository = std::make_shared<WaitingAuthRepository>();
        // No router: a failure would have nowhere to show, and none is expected.
        auto bloc = std::make_shared<SignInBloc>(nullptr, std::make_shared<domain::SignInUseCase>(repository), scopes);

        bloc->signInHelper();
        QTRY_VERIFY(bloc->state().isSigningIn);
        bloc->goBackToTryAgainHelper();
        QTRY_VERIFY(!bloc->state().isSigningIn);
        bloc->signInHelper();
        QTRY_VERIFY(bloc->state().isSigningIn); // the waiting view is back for the running attempt

        repository->released = true;
        QTRY_VERIFY(!bloc->state().isSigningIn);
        QCOMPARE(repository->signIns, 1);
        QCOMPARE(authPushes, 1);

        // Once it has ended, a new sign-in starts as usual.
        syncAwait(scopes->popScope());
        bloc->signInHelper();
        QTRY_VERIFY(!bloc->state().isSigningIn && repository->signIns == 2);
        QCOMPARE(authPushes, 2);
    }
};

QTEST_GUILESS_MAIN(TestSignInBloc)
#include "test_sign_in_bloc.moc"
