#include "core/async/sync_await.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/popup_presenter.h"
#include "domain/auth/sign_in_use_case.h"
#include "features/auth/sign_in_bloc.h"

#include <QCoroTimer>
#include <QRegularExpression>
#include <QTest>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
// A sign-in that stays in the browser step until the test lets it finish; a newer sign-in ends the
// one still waiting, as the Google step does.
class WaitingAuthRepository : public domain::AuthRepository
{
public:
    int signIns = 0;
    bool released = false;

    QCoro::Task<> signIn() override
    {
        const int mine = ++signIns;
        while (!released) {
            if (mine != signIns)
                throw std::runtime_error("replaced by a newer sign-in");
            co_await QCoro::sleepFor(10ms);
        }
    }
    QCoro::Task<bool> isAuthorized() override { co_return false; }
    QCoro::Task<> logOut() override { co_return; }
};

} // namespace

class TestSignInBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The button comes back while the browser step waits ("try again"); pressing it then starts a
    // new sign-in in place of the first, whose end is dropped: no popup, and the signed-in part is
    // pushed once, by the second.
    void secondPressReplacesTheRunningSignIn()
    {
        Registry registry;
        int authPushes = 0;
        auto scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}},
                                  AppScope{AppScopeType::auth, [&authPushes] { ++authPushes; }, {}}},
            registry);
        scopes->pushPreAuth();
        auto repository = std::make_shared<WaitingAuthRepository>();
        // No router: a failure that was not dropped would be logged as having nowhere to show.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("sign-in failed")));
        auto bloc = SignInBloc::make(nullptr, std::make_shared<domain::SignInUseCase>(repository), scopes);

        bloc->signIn();
        QTRY_VERIFY(bloc->state().isSigningIn);
        bloc->goBackToTryAgain();
        QTRY_VERIFY(!bloc->state().isSigningIn);
        bloc->signIn();
        QTRY_COMPARE(repository->signIns, 2);
        QVERIFY(bloc->state().isSigningIn);
        // The first one has ended meanwhile; the view still waits for the second.
        QTest::qWait(50);
        QVERIFY(bloc->state().isSigningIn);
        QCOMPARE(authPushes, 0);

        repository->released = true;
        QTRY_VERIFY(!bloc->state().isSigningIn);
        QCOMPARE(authPushes, 1);
    }
};

QTEST_GUILESS_MAIN(TestSignInBloc)
#include "test_sign_in_bloc.moc"
