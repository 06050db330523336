#include "core/registry/app_scopes.h"

#include "core/async/detach.h"
#include "core/registry/registry.h"

#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcScopes, "corvane.scopes")

namespace corvane {

QString scopeName(AppScopeType type)
{
    switch (type) {
    case AppScopeType::preAuth:
        return QStringLiteral("preAuthScope");
    case AppScopeType::auth:
        return QStringLiteral("authScope");
    }
    return {};
}

AppScopes::AppScopes(std::vector<AppScope> scopes, Registry &registry)
    : m_scopes(std::move(scopes))
    , m_registry(registry)
{
}

void AppScopes::initDI()
{
    m_registry.registerInstance<AppScopes>(shared_from_this());
}

void AppScopes::pushScope(AppScopeType type)
{
    const auto found = std::find_if(m_scopes.begin(), m_scopes.end(), [type](const auto &s) { return s.type == type; });
    if (found == m_scopes.end())
        throw std::invalid_argument("Scope not found");
    if (m_initialScopeName.isEmpty())
        m_initialScopeName = scopeName(found->type);
    // A scope never stacks on one of its own kind: a second signed-in scope would hold a second
    // streaming connection and the previous user's state under the new one's.
    if (m_registry.currentScopeName() == scopeName(found->type) && m_initialScopeName != scopeName(found->type)) {
        qCWarning(lcScopes).noquote() << "the" << scopeName(found->type) << "is still there; it is replaced";
        m_registry.dropTopScope();
    }
    const AppScope scope = *found;
    const quint64 id = m_registry.pushScope(scopeName(scope.type), scope.onPush);
    if (scope.onScopeReady)
        detach(runWhenReady(weak_from_this(), id, scope.onScopeReady), QStringLiteral("scope ready action"));
}

QCoro::Task<> AppScopes::runWhenReady(std::weak_ptr<AppScopes> self, quint64 scopeId, std::function<void()> onReady)
{
    {
        auto scopes = self.lock();
        if (!scopes)
            co_return;
        co_await scopes->m_registry.allReady();
    }
    // A scope popped before it ever became ready must not act later, when some other push makes
    // the registry ready again.
    auto scopes = self.lock();
    if (!scopes || !scopes->m_registry.containsScope(scopeId))
        co_return;
    onReady();
}

QCoro::Task<> AppScopes::popScope()
{
    if (m_initialScopeName == m_registry.currentScopeName())
        co_return;
    co_await m_registry.popScope();
}

QCoro::Task<> AppScopes::whenScopeReady()
{
    return m_registry.allReady();
}

} // namespace corvane
