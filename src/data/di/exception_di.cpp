/*
 * Registers the shared ErrorHandler before login and, after login, an extra layer that is attached
 * to it. ErrorHandler sits in the lower scope and outlives the layer, so the layer's builder
 * attaches it and its dispose action detaches it again.
 */
#include "data/di/exception_di.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/error_handler.h"
#include "core/errors/post_login_layer_error_handler.h"
#include "core/registry/registry.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/session/remove_admin_role_use_case.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExceptionDI, "corvane.data.di")

namespace corvane {

void ExceptionDI::setupPreAuth(Registry &registry)
{
    Registry *r = &registry;
    registry.registerLazy<ErrorHandler>(
        [r] { return std::make_shared<ErrorHandler>(r->get<InternetConnectionManager>()); });
}

void ExceptionDI::setupPostAuth(Registry &registry)
{
    Registry *r = &registry;
    // LogOutUseCase is the one dependency waited for. RemoveAdminRoleUseCase is looked up when the
    // layer calls it, so it must be registered by then.
    registerPostLoginLayer(registry, {typeid(domain::LogOutUseCase)}, [r] {
        // Looked up when the layer acts, so it always reaches the current scope's use cases.
        return std::make_shared<PostLoginLayerErrorHandler>(
            [r] { return r->get<domain::LogOutUseCase>()->execute(NoParams{}); },
            [r] { return r->get<domain::RemoveAdminRoleUseCase>()->execute(NoParams{}); });
    });
}

void ExceptionDI::registerPostLoginLayer(Registry &registry, std::vector<std::type_index> dependsOn,
                                         std::function<std::shared_ptr<PostLoginLayerErrorHandler>()> build)
{
    Registry *r = &registry;
    registry.registerAfter<PostLoginLayerErrorHandler>(
        std::move(dependsOn),
        [r, build = std::move(build)] {
            auto layer = build();
            // The object attached here is the same one the registry receives, so both share its
            // ownership.
            r->get<ErrorHandler>()->addLayerHandler(layer);
            return layer;
        },
        [r](PostLoginLayerErrorHandler &) {
            // This runs while the scope is being popped. A failed removal is logged instead of
            // thrown, so it does not interrupt the rest of the pop.
            try {
                // Removal goes by type, which is why the instance passed in is not needed.
                r->get<ErrorHandler>()->removeLayerHandler<PostLoginLayerErrorHandler>();
            } catch (const std::exception &e) {
                qCWarning(lcExceptionDI) << "the post-login error layer could not be removed:" << e.what();
            }
        });
}

} // namespace corvane
