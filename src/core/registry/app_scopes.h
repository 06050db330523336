#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

class Registry;

enum class AppScopeType { preAuth, auth };

QString scopeName(AppScopeType type);

struct AppScope
{
    AppScopeType type;
    std::function<void()> onPush;
    std::function<void()> onScopeReady;
};

// The scope manager over the registry: the pre-auth scope lives for the whole run, the auth scope
// is pushed after sign-in and popped at sign-out.
class AppScopes : public std::enable_shared_from_this<AppScopes>
{
public:
    AppScopes(std::vector<AppScope> scopes, Registry &registry);

    // Registers this object in the base scope, below both application scopes.
    void initDI();
    // Throws std::invalid_argument("Scope not found") for a type without a scope.
    void pushScope(AppScopeType type);
    // Pops the top scope unless it is the first scope ever pushed.
    QCoro::Task<> popScope();
    QCoro::Task<> whenScopeReady();

    void pushPreAuth() { pushScope(AppScopeType::preAuth); }
    void pushAuth() { pushScope(AppScopeType::auth); }

    QString initialScopeName() const { return m_initialScopeName; }
    const std::vector<AppScope> &scopes() const { return m_scopes; }

private:
    static QCoro::Task<> runWhenReady(std::weak_ptr<AppScopes> self, quint64 scopeId, std::function<void()> onReady);

    std::vector<AppScope> m_scopes;
    Registry &m_registry;
    QString m_initialScopeName;
};

} // namespace corvane
