#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace corvane {

class RegistryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The process-wide service locator: a base scope with named scopes stacked on it.
//
// A lookup searches from the top scope downwards and takes the first registration of the type,
// so a higher scope hides a lower one. Registrations are instance, lazy, factory, async (built by a
// coroutine started at registration) and after (built once every dependency is ready). The registry
// is "ready" when every async and after registration of every scope is built. A builder that fails
// leaves its registration not ready for good: lookups of it fail, and the registry never becomes
// ready until the scope holding it is popped.
class Registry : public QObject
{
    Q_OBJECT

public:
    using Disposer = std::function<void(const std::shared_ptr<void> &)>;
    template<class T> using Builder = std::function<std::shared_ptr<T>()>;
    template<class T> using AsyncBuilder = std::function<QCoro::Task<std::shared_ptr<T>>()>;
    using Dependency = std::type_index;

    explicit Registry(QObject *parent = nullptr);
    ~Registry() override;

    // The instance the application uses. Tests build their own.
    static Registry &instance();

    static constexpr const char *baseScopeName = "baseScope";

    template<class T> void registerInstance(std::shared_ptr<T> object, std::function<void(T &)> dispose = {})
    {
        addEntry(typeid(T), Kind::Instance, std::static_pointer_cast<void>(std::move(object)), {}, {}, {},
                 wrap<T>(std::move(dispose)));
    }

    template<class T> void registerLazy(Builder<T> build, std::function<void(T &)> dispose = {})
    {
        addEntry(typeid(T), Kind::Lazy, {}, erase<T>(std::move(build)), {}, {}, wrap<T>(std::move(dispose)));
    }

    template<class T> void registerFactory(Builder<T> build)
    {
        addEntry(typeid(T), Kind::Factory, {}, erase<T>(std::move(build)), {}, {}, {});
    }

    template<class T> void registerAsync(AsyncBuilder<T> build, std::function<void(T &)> dispose = {})
    {
        AsyncErased erased = [build = std::move(build)]() -> QCoro::Task<std::shared_ptr<void>> {
            return castTask<T>(build());
        };
        addEntry(typeid(T), Kind::Async, {}, {}, std::move(erased), {}, wrap<T>(std::move(dispose)));
    }

    template<class T>
    void registerAfter(std::vector<Dependency> dependsOn, Builder<T> build, std::function<void(T &)> dispose = {})
    {
        addEntry(typeid(T), Kind::After, {}, erase<T>(std::move(build)), {}, std::move(dependsOn),
                 wrap<T>(std::move(dispose)));
    }

    // Throws RegistryError when the type is not registered, not ready yet or failed to build.
    template<class T> std::shared_ptr<T> get() { return std::static_pointer_cast<T>(resolve(typeid(T))); }

    template<class T> bool isRegistered() const { return findEntry(typeid(T)) != nullptr; }

    template<class T> bool isReady(const std::type_index &type = typeid(T)) const { return isTypeReady(type); }

    // Pushes a scope and runs `init` at once, so every registration of the scope is made (async
    // builders started, after-registrations waiting) when this returns.
    // Answers an id that stays unique for the whole run (see `containsScope`).
    quint64 pushScope(const QString &name, const std::function<void()> &init);
    bool containsScope(quint64 id) const;
    // Runs the dispose actions of the top scope's registrations and forgets them. The base scope
    // is never popped.
    QCoro::Task<> popScope();
    // The same at once, for callers that cannot wait.
    void dropTopScope();
    QString currentScopeName() const;
    QStringList scopeNames() const;

    bool isAllReady() const;
    // Completes once the registry as a whole is ready (at once when it already is).
    QCoro::Task<> allReady();

    // Forgets everything, base scope included (tests, and shutdown).
    void reset();

Q_SIGNALS:
    void becameReady();
    // A builder failed: its registration stays unusable and the registry will not become ready
    // until the scope holding it is popped.
    void registrationFailed(const QString &reason);

private:
    enum class Kind { Instance, Lazy, Factory, Async, After };
    enum class Status { Pending, Ready, Failed };
    using Erased = std::function<std::shared_ptr<void>()>;
    using AsyncErased = std::function<QCoro::Task<std::shared_ptr<void>>()>;
    struct Entry;
    struct Scope;

    template<class T> static Erased erase(Builder<T> build)
    {
        return
            [build = std::move(build)]() -> std::shared_ptr<void> { return std::static_pointer_cast<void>(build()); };
    }
    template<class T> static Disposer wrap(std::function<void(T &)> dispose)
    {
        if (!dispose)
            return {};
        return [dispose = std::move(dispose)](const std::shared_ptr<void> &object) {
            if (object)
                dispose(*std::static_pointer_cast<T>(object));
        };
    }
    template<class T> static QCoro::Task<std::shared_ptr<void>> castTask(QCoro::Task<std::shared_ptr<T>> task)
    {
        co_return std::static_pointer_cast<void>(co_await std::move(task));
    }

    void addEntry(std::type_index type, Kind kind, std::shared_ptr<void> object, Erased build, AsyncErased asyncBuild,
                  std::vector<Dependency> dependsOn, Disposer dispose);
    std::shared_ptr<void> resolve(std::type_index type);
    Entry *findEntry(std::type_index type) const;
    bool isTypeReady(std::type_index type) const;
    void scheduleAfterBuilds();
    void buildReadyAfterEntries();
    QCoro::Task<> runAsyncBuilder(std::weak_ptr<Entry> entry);
    void markSettled();
    void markFailed(Entry &entry, const QString &reason);

    std::vector<std::unique_ptr<Scope>> m_scopes;
    bool m_afterBuildScheduled = false;
    quint64 m_nextScopeId = 1;
};

} // namespace corvane
