/*
 * Adapts a hook that answers a bool to the resultless form awaited before each request, and gives
 * derived providers the shared endpoint client.
 */
#include "data/server_pod/server_pod_api_core.h"

#include "protocol/client/client.h"

namespace corvane {

namespace {
// The hook is taken by value so that the coroutine frame keeps it alive until its task has ended.
QCoro::Task<> ignoreAnswer(std::function<QCoro::Task<bool>()> hook)
{
    co_await hook();
}
} // namespace

ServerPodApiCore::ServerPodApiCore(std::shared_ptr<ServerPodClientProvider> clientProvider,
                                   std::shared_ptr<ErrorHandler> errorHandler)
    : m_clientProvider(std::move(clientProvider))
    , m_errorHandler(std::move(errorHandler))
{
}

ServerPodApiCore::~ServerPodApiCore() = default;

void ServerPodApiCore::setBeforeRequestHook(std::function<QCoro::Task<bool>()> hook)
{
    // Wrapping an empty function would yield a non-empty hook that throws when called, so it is
    // stored as no hook.
    if (!hook) {
        m_beforeRequest = nullptr;
        return;
    }
    m_beforeRequest = [hook = std::move(hook)] { return ignoreAnswer(hook); };
}

protocol::Client &ServerPodApiCore::client() const
{
    return m_clientProvider->client();
}

} // namespace corvane
