/*
 * Registers the streaming connection and equips it with session hooks. The builder creates the
 * provider, sets the hooks and, where possible, subscribes it to system resume; disposal closes
 * it. The hooks let the connection check or renew the session through the session repository and
 * run SessionExpiredExit when the session is lost.
 */
#include "data/di/web_sockets_di.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/power/system_resume_manager.h"
#include "core/registry/registry.h"
#include "data/di/session_di.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "data/streaming/session_expired_exit.h"
#include "domain/session/session_repository.h"

namespace corvane {

StreamingSessionHooks WebSocketsDI::sessionHooks(Registry &registry)
{
    // Without a session repository the hooks are returned as constructed, with no check, renewal
    // or exit assigned.
    StreamingSessionHooks hooks;
    if (!registry.isRegistered<domain::SessionRepository>())
        return hooks;
    // Weak: the hooks live in the auth scope, the session repository in the one below it.
    std::weak_ptr<domain::SessionRepository> session = registry.get<domain::SessionRepository>();
    hooks.check = [session]() -> QCoro::Task<bool> {
        if (auto strong = session.lock())
            return strong->isSessionValid();
        return SessionDI::sessionGone();
    };
    // Like the check, a renewal answers false once the repository is gone, so the connection sees
    // an ended session.
    hooks.renew = [session]() -> QCoro::Task<bool> {
        if (auto strong = session.lock())
            return strong->renewSession();
        return SessionDI::sessionGone();
    };
    Registry *r = &registry;
    // The exit object is created when the hook fires, so it works with what the registry holds at
    // that moment.
    hooks.lost = [r] { SessionExpiredExit(*r).run(); };
    return hooks;
}

void WebSocketsDI::setup(Registry &registry)
{
    Registry *r = &registry;
    // Popping the auth scope (sign-out) closes the connection; the client itself stays.
    registry.registerAfter<ServerPodWebSocketProvider>(
        {typeid(ServerPodClientProvider)},
        [r] {
            auto provider = std::make_shared<ServerPodWebSocketProvider>(r->get<ServerPodClientProvider>(),
                                                                         r->get<InternetConnectionManager>());
            // The hooks are set before the provider is returned, so nobody obtains it from the
            // registry without them.
            provider->setSessionHooks(sessionHooks(*r));
            // SystemResumeManager is optional: when it is not registered, the connection works
            // without being told of a resume.
            if (r->isRegistered<SystemResumeManager>())
                provider->watchSystemResume(*r->get<SystemResumeManager>());
            return provider;
        },
        [](ServerPodWebSocketProvider &provider) { provider.dispose(); });
}

} // namespace corvane
