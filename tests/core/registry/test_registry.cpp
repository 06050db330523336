/*
 * Exercises a dependency registry whose registrations live in a stack of named scopes, and the
 * AppScopes object that pushes and pops the pre-auth and auth scopes on it. Fixture wires the two
 * together with a chain of builders: Store is built asynchronously, Client waits for Store, and
 * Streaming waits for Client. Tests push scopes, wait for readiness through syncAwait, and then
 * compare scope names, instances and the fixture's counters. A lookup made before its builder has
 * finished has to throw RegistryError, so the order of push, wait and lookup matters in every
 * fixture-based test that reads an instance.
 */
#include "core/async/sync_await.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

struct Store
{
    QString name;
};
struct Client
{
    std::shared_ptr<Store> store;
};
struct Streaming
{
    int id = 0;
};

// The sleep makes the task suspend, so Store cannot be ready on return from the push. That gap is
// what the "not ready yet" checks observe.
QCoro::Task<std::shared_ptr<Store>> openStore(int delayMs)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    co_return std::make_shared<Store>(Store{QStringLiteral("prefs")});
}

QCoro::Task<std::shared_ptr<Store>> failToOpenStore()
{
    co_await QCoro::sleepFor(5ms);
    throw std::runtime_error("disk gone");
}

// Two scopes as the application has them, with registrations small enough to watch.
struct Fixture
{
    Registry registry;
    std::shared_ptr<AppScopes> scopes;
    QStringList disposed;
    int readyActions = 0;
    int streamingBuilt = 0;
    bool failAuthBuilder = false;

    Fixture()
    {
        // The scope callbacks keep this pointer and `this`, so a Fixture has to stay at the
        // address where it was constructed; copying or moving one would leave the callbacks on the
        // old object.
        Registry *r = &registry;
        std::vector<AppScope> list{
            AppScope{AppScopeType::preAuth,
                     [r] {
                         r->registerAsync<Store>([] { return openStore(20); });
                         // The builder calls get<Store>() synchronously, which works only because
                         // the dependency list holds it back until Store is ready.
                         r->registerAfter<Client>({typeid(Store)},
                                                  [r] { return std::make_shared<Client>(Client{r->get<Store>()}); });
                     },
                     {}},
            AppScope{AppScopeType::auth,
                     [this, r] {
                         // Counted when the scope is initialised, not when Streaming is built, so
                         // the id tells which auth push an instance belongs to: 1 for the first, 2
                         // for the second. The builder captures it by value, so a later push
                         // leaves it alone.
                         const int id = ++streamingBuilt;
                         r->registerAfter<Streaming>(
                             {typeid(Client)},
                             [this, id]() -> std::shared_ptr<Streaming> {
                                 // Read when the builder runs, so a test can set the flag after
                                 // constructing the fixture, as long as it does so before the auth
                                 // scope is built.
                                 if (failAuthBuilder)
                                     throw std::runtime_error("cannot build");
                                 return std::make_shared<Streaming>(Streaming{id});
                             },
                             [this](Streaming &s) { disposed << QStringLiteral("streaming%1").arg(s.id); });
                     },
                     [this] { ++readyActions; }},
        };
        scopes = std::make_shared<AppScopes>(std::move(list), registry);
        scopes->initDI();
    }
};

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpPushesPreAuthOnly()
    {
        Fixture f;
        f.scopes->pushPreAuth();
        QCOMPARE(f.scopes->initialScopeName(), QStringLiteral("preAuthScope"));
        // Scope names are visible straight after the push, with no wait for the builders inside
        // the scope.
        QCOMPARE(f.registry.scopeNames(), QStringList({QStringLiteral("baseScope"), QStringLiteral("preAuthScope")}));
        QVERIFY(f.registry.get<AppScopes>() == f.scopes);
    }

    void lookupBeforeReadinessFailsAndSucceedsAfter()
    {
        Fixture f;
        f.scopes->pushPreAuth();
        // The event loop has not run since the push, so the 20 ms sleep in openStore cannot have
        // ended and both lookups fail on every run.
        QVERIFY_THROWS_EXCEPTION(RegistryError, f.registry.get<Client>());
        QVERIFY_THROWS_EXCEPTION(RegistryError, f.registry.get<Store>());
        syncAwait(f.scopes->whenScopeReady());
        QCOMPARE(f.registry.get<Client>()->store->name, QStringLiteral("prefs"));
        QVERIFY(f.registry.get<Client>()->store == f.registry.get<Store>());
    }

    void afterRegistrationWaitsForItsDependencies()
    {
        Registry registry;
        int built = 0;
        registry.pushScope(QStringLiteral("s"), [&] {
            // Client is registered ahead of the Store it depends on, which shows that the order
            // inside the initialiser does not matter.
            registry.registerAfter<Client>({typeid(Store)}, [&] {
                ++built;
                return std::make_shared<Client>(Client{registry.get<Store>()});
            });
            registry.registerAsync<Store>([] { return openStore(50); });
        });
        // Runs the event loop for 20 ms, well short of Store's 50 ms, so a Client builder that did
        // not wait would have its chance to show up in `built`.
        QTest::qWait(20);
        QCOMPARE(built, 0);
        QVERIFY(!registry.isAllReady());
        syncAwait(registry.allReady());
        QCOMPARE(built, 1);
        QVERIFY(registry.isAllReady());
    }

    void popWithOnlyPreAuthDoesNothing()
    {
        Fixture f;
        f.scopes->pushPreAuth();
        syncAwait(f.scopes->whenScopeReady());
        // With preAuth on top the pop still completes, but it leaves the scope and its instances
        // in place.
        syncAwait(f.scopes->popScope());
        QCOMPARE(f.registry.currentScopeName(), QStringLiteral("preAuthScope"));
        QVERIFY(f.registry.get<Client>());
    }

    void pushAuthThenPopRunsDisposersAndLeavesPreAuth()
    {
        Fixture f;
        f.scopes->pushPreAuth();
        f.scopes->pushAuth();
        syncAwait(f.scopes->whenScopeReady());
        // One more turn of the event loop, so that a ready action still queued after readiness
        // runs before it is counted.
        QTest::qWait(0);
        QCOMPARE(f.readyActions, 1);
        QCOMPARE(f.registry.get<Streaming>()->id, 1);

        syncAwait(f.scopes->popScope());
        QCOMPARE(f.registry.scopeNames(), QStringList({QStringLiteral("baseScope"), QStringLiteral("preAuthScope")}));
        QCOMPARE(f.disposed, QStringList({QStringLiteral("streaming1")}));
        // Popping takes away the auth registrations only: Streaming is gone while Client, from the
        // scope below, still resolves.
        QVERIFY_THROWS_EXCEPTION(RegistryError, f.registry.get<Streaming>());
        QVERIFY(f.registry.get<Client>());
    }

    void secondAuthPushReplacesTheFirst()
    {
        Fixture f;
        f.scopes->pushPreAuth();
        f.scopes->pushAuth();
        syncAwait(f.scopes->whenScopeReady());
        f.scopes->pushAuth();
        syncAwait(f.scopes->whenScopeReady());
        // Two signed-in scopes would hold two streaming connections: the first is disposed.
        QCOMPARE(f.registry.scopeNames().count(QStringLiteral("authScope")), 1);
        QCOMPARE(f.disposed, QStringList({QStringLiteral("streaming1")}));
        // The second push ran the auth initialiser again, which raised streamingBuilt to 2, so
        // this is a new instance and not the disposed one.
        QCOMPARE(f.registry.get<Streaming>()->id, 2);

        syncAwait(f.scopes->popScope());
        QCOMPARE(f.disposed, QStringList({QStringLiteral("streaming1"), QStringLiteral("streaming2")}));
        QCOMPARE(f.registry.scopeNames(), QStringList({QStringLiteral("baseScope"), QStringLiteral("preAuthScope")}));
    }

    void failingBuilderKeepsReadyActionFromRunning()
    {
        Fixture f;
        f.failAuthBuilder = true;
        QSignalSpy failures(&f.registry, &Registry::registrationFailed);
        f.scopes->pushPreAuth();
        f.scopes->pushAuth();
        // A failed builder never becomes ready, so the wait can only end by timeout. The 300 ms
        // leave room for Store's 20 ms delay and for the builders that follow it.
        QVERIFY_THROWS_EXCEPTION(SyncAwaitTimeout, syncAwait(f.scopes->whenScopeReady(), 300ms));
        QCOMPARE(f.readyActions, 0);
        QCOMPARE(failures.size(), 1);
        try {
            f.registry.get<Streaming>();
            QFAIL("lookup of a failed registration succeeded");
        } catch (const RegistryError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("cannot build")));
        }
        // Popping the broken scope makes the registry ready again, and the dead scope's ready
        // action must still not run.
        syncAwait(f.scopes->popScope());
        syncAwait(f.scopes->whenScopeReady());
        QTest::qWait(10);
        QCOMPARE(f.readyActions, 0);
    }

    void failingAsyncBuilderFailsLookups()
    {
        Registry registry;
        registry.pushScope(QStringLiteral("s"),
                           [&] { registry.registerAsync<Store>([] { return failToOpenStore(); }); });
        // Wait for the builder's failure itself: "not ready yet" would pass the checks below too, and
        // a registry that goes while its builder still sleeps leaves that builder's frame behind.
        const auto lookupFailure = [&registry]() -> QString {
            // Turns each outcome of a lookup into text, so the polling below can tell a finished
            // build, a pending one and a failed one apart.
            try {
                registry.get<Store>();
                return QStringLiteral("built");
            } catch (const RegistryError &e) {
                return QString::fromUtf8(e.what());
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(lookupFailure().startsWith(QLatin1String("Failed to build")), 10000);
        QVERIFY(lookupFailure().contains(QLatin1String("disk gone")));
        // A failed registration keeps the registry from being ready, although no builder is still
        // running.
        QVERIFY(!registry.isAllReady());
    }

    void unknownScopeTypeThrows()
    {
        Registry registry;
        auto scopes =
            std::make_shared<AppScopes>(std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}}}, registry);
        // The list holds preAuth only. The exception has to come out of the pushAuth call itself,
        // since nothing here awaits a task.
        try {
            scopes->pushAuth();
            QFAIL("pushing an unknown scope succeeded");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Scope not found"));
        }
    }

    void factoryBuildsAnewAndLazyOnce()
    {
        Registry registry;
        int lazyBuilds = 0;
        registry.registerFactory<Streaming>([] { return std::make_shared<Streaming>(); });
        registry.registerLazy<Store>([&] {
            ++lazyBuilds;
            return std::make_shared<Store>();
        });
        // Both temporaries live until the end of the expression, so two different addresses really
        // mean two objects and not reused memory.
        QVERIFY(registry.get<Streaming>() != registry.get<Streaming>());
        // Registration alone builds nothing; the first get() does, and the second returns the same
        // instance, which leaves the count at 1.
        QCOMPARE(lazyBuilds, 0);
        QVERIFY(registry.get<Store>() == registry.get<Store>());
        QCOMPARE(lazyBuilds, 1);
    }
};

// Provides a main with a QCoreApplication, whose event loop the timers and coroutines need, and no
// GUI. The moc file is included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
