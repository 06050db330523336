#pragma once

#include "core/errors/error_handler.h"
#include "data/server_pod/server_pod_client_provider.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace corvane {

// Base of the application-server providers. Every call passes safeRequest: the optional
// before-request hook (the session check, installed by the session repository) is awaited first,
// then the call is started; any failure of either becomes an AppException
// through ErrorHandler, so no raw failure leaves this layer.
class ServerPodApiCore
{
public:
    using BeforeRequestHook = std::function<QCoro::Task<>()>;

    ServerPodApiCore(std::shared_ptr<ServerPodClientProvider> clientProvider,
                     std::shared_ptr<ErrorHandler> errorHandler);
    virtual ~ServerPodApiCore();

    void setBeforeRequestHook(BeforeRequestHook hook) { m_beforeRequest = std::move(hook); }
    // For a hook that answers a value (the session check answers whether the session is valid);
    // the answer is ignored.
    void setBeforeRequestHook(std::function<QCoro::Task<bool>()> hook);
    bool hasBeforeRequestHook() const { return static_cast<bool>(m_beforeRequest); }

    // `start` starts the call; it runs only once the hook is done, so a token renewed by the
    // session check is the one the call carries.
    template<class T> QCoro::Task<T> safeRequest(std::function<QCoro::Task<T>()> start)
    {
        try {
            if (m_beforeRequest)
                co_await m_beforeRequest();
            if constexpr (std::is_void_v<T>) {
                co_await start();
                co_return;
            } else {
                co_return co_await start();
            }
        } catch (...) {
            m_errorHandler->handleError(std::current_exception());
        }
    }

protected:
    protocol::Client &client() const;

private:
    std::shared_ptr<ServerPodClientProvider> m_clientProvider;
    std::shared_ptr<ErrorHandler> m_errorHandler;
    BeforeRequestHook m_beforeRequest;
};

} // namespace corvane
