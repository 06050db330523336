#include "core/registry/registry.h"

#include "core/async/detach.h"
#include "core/errors/error_text.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRegistry, "corvane.registry")

namespace corvane {

struct Registry::Entry
{
    std::type_index type;
    Kind kind;
    Status status = Status::Pending;
    std::shared_ptr<void> object;
    Erased build;
    AsyncErased asyncBuild;
    std::vector<Dependency> dependsOn;
    Disposer dispose;
    QString failure;
};

struct Registry::Scope
{
    quint64 id = 0;
    QString name;
    std::vector<std::shared_ptr<Entry>> entries;
};

namespace {
QString typeName(std::type_index type)
{
    return QString::fromLatin1(type.name());
}
} // namespace

Registry::Registry(QObject *parent)
    : QObject(parent)
{
    reset();
}

Registry::~Registry() = default;

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::reset()
{
    m_scopes.clear();
    auto base = std::make_unique<Scope>();
    base->name = QString::fromLatin1(baseScopeName);
    m_scopes.push_back(std::move(base));
}

void Registry::addEntry(std::type_index type, Kind kind, std::shared_ptr<void> object, Erased build,
                        AsyncErased asyncBuild, std::vector<Dependency> dependsOn, Disposer dispose)
{
    auto entry = std::make_shared<Entry>(Entry{type,
                                               kind,
                                               Status::Pending,
                                               std::move(object),
                                               std::move(build),
                                               std::move(asyncBuild),
                                               std::move(dependsOn),
                                               std::move(dispose),
                                               {}});
    if (kind == Kind::Instance || kind == Kind::Lazy || kind == Kind::Factory)
        entry->status = Status::Ready;

    auto &entries = m_scopes.back()->entries;
    // Registering a type twice in one scope replaces the older registration.
    std::erase_if(entries, [&](const auto &e) { return e->type == type; });
    entries.push_back(entry);

    if (kind == Kind::Async) {
        detach(runAsyncBuilder(entry), QStringLiteral("async registration"));
    } else if (kind == Kind::After) {
        scheduleAfterBuilds();
    }
}

QCoro::Task<> Registry::runAsyncBuilder(std::weak_ptr<Entry> weakEntry)
{
    QCoro::Task<std::shared_ptr<void>> task;
    {
        auto entry = weakEntry.lock();
        if (!entry)
            co_return;
        try {
            task = entry->asyncBuild();
        } catch (...) {
            markFailed(*entry, describeException(std::current_exception()));
            co_return;
        }
    }
    std::shared_ptr<void> object;
    QString failure;
    try {
        object = co_await std::move(task);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    // The scope may have been popped while the builder ran: then the result has nowhere to go.
    auto entry = weakEntry.lock();
    if (!entry)
        co_return;
    if (failure.isEmpty()) {
        entry->object = std::move(object);
        entry->status = Status::Ready;
    } else {
        markFailed(*entry, failure);
    }
    scheduleAfterBuilds();
}

void Registry::scheduleAfterBuilds()
{
    // After-registrations are built in a later turn of the event loop, never inside the call that
    // registered them, so a scope's registrations are all made before any of them is built.
    if (m_afterBuildScheduled)
        return;
    m_afterBuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_afterBuildScheduled = false;
        buildReadyAfterEntries();
    });
}

void Registry::buildReadyAfterEntries()
{
    bool progressed = true;
    while (progressed) {
        progressed = false;
        for (const auto &scope : m_scopes) {
            // Copy: a builder may register further entries.
            const auto entries = scope->entries;
            for (const auto &entry : entries) {
                if (entry->kind != Kind::After || entry->status != Status::Pending)
                    continue;
                const bool depsReady = std::all_of(entry->dependsOn.begin(), entry->dependsOn.end(),
                                                   [this](const Dependency &d) { return isTypeReady(d); });
                if (!depsReady)
                    continue;
                try {
                    entry->object = entry->build();
                    entry->status = Status::Ready;
                } catch (...) {
                    markFailed(*entry, describeException(std::current_exception()));
                }
                progressed = true;
            }
        }
    }
    markSettled();
}

void Registry::markSettled()
{
    // Announced after every settling round in which everything is built, not only on the change:
    // a waiter may have started while a build round was still scheduled.
    if (isAllReady())
        Q_EMIT becameReady();
}

void Registry::markFailed(Entry &entry, const QString &reason)
{
    entry.status = Status::Failed;
    entry.failure = reason;
    qCWarning(lcRegistry).noquote() << "building" << typeName(entry.type) << "failed:" << reason;
    Q_EMIT registrationFailed(reason);
}

Registry::Entry *Registry::findEntry(std::type_index type) const
{
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        for (const auto &entry : (*scope)->entries) {
            if (entry->type == type)
                return entry.get();
        }
    }
    return nullptr;
}

bool Registry::isTypeReady(std::type_index type) const
{
    const auto *entry = findEntry(type);
    return entry && entry->status == Status::Ready;
}

std::shared_ptr<void> Registry::resolve(std::type_index type)
{
    auto *entry = findEntry(type);
    if (!entry)
        throw RegistryError("Not registered: " + typeName(type).toStdString());
    switch (entry->status) {
    case Status::Pending:
        throw RegistryError("Not ready yet: " + typeName(type).toStdString());
    case Status::Failed:
        throw RegistryError("Failed to build " + typeName(type).toStdString() + ": " + entry->failure.toStdString());
    case Status::Ready:
        break;
    }
    switch (entry->kind) {
    case Kind::Factory:
        return entry->build();
    case Kind::Lazy:
        if (!entry->object)
            entry->object = entry->build();
        return entry->object;
    default:
        return entry->object;
    }
}

quint64 Registry::pushScope(const QString &name, const std::function<void()> &init)
{
    auto scope = std::make_unique<Scope>();
    scope->id = m_nextScopeId++;
    scope->name = name;
    const quint64 id = scope->id;
    m_scopes.push_back(std::move(scope));
    // A scope with nothing to wait for is ready at once; announce it in a later turn like the rest.
    scheduleAfterBuilds();
    if (init)
        init();
    return id;
}

bool Registry::containsScope(quint64 id) const
{
    return std::any_of(m_scopes.begin(), m_scopes.end(), [id](const auto &s) { return s->id == id; });
}

QCoro::Task<> Registry::popScope()
{
    dropTopScope();
    co_return;
}

void Registry::dropTopScope()
{
    if (m_scopes.size() <= 1)
        return;
    auto scope = std::move(m_scopes.back());
    m_scopes.pop_back();
    // Dispose in reverse registration order: later registrations may use earlier ones.
    for (auto it = scope->entries.rbegin(); it != scope->entries.rend(); ++it) {
        const auto &entry = *it;
        if (entry->dispose && entry->object) {
            try {
                entry->dispose(entry->object);
            } catch (...) {
                qCWarning(lcRegistry).noquote()
                    << "disposing" << typeName(entry->type) << "failed:" << describeException(std::current_exception());
            }
        }
    }
    scope.reset();
    // Popping a scope that held a failed or pending registration can make the rest ready.
    scheduleAfterBuilds();
}

QString Registry::currentScopeName() const
{
    return m_scopes.back()->name;
}

QStringList Registry::scopeNames() const
{
    QStringList names;
    for (const auto &scope : m_scopes)
        names << scope->name;
    return names;
}

bool Registry::isAllReady() const
{
    for (const auto &scope : m_scopes) {
        for (const auto &entry : scope->entries) {
            if (entry->status != Status::Ready)
                return false;
        }
    }
    return true;
}

QCoro::Task<> Registry::allReady()
{
    // Readiness is announced from the event loop; even when already ready, let pending after
    // builds that were scheduled in this turn run first.
    while (!isAllReady() || m_afterBuildScheduled)
        co_await qCoro(this, &Registry::becameReady);
}

} // namespace corvane
