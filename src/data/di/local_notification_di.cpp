/*
 * Registers the notification repository asynchronously, because it has to finish init() before it
 * is handed out. The view context it uses is picked during setup and captured by the builder.
 */
#include "data/di/local_notification_di.h"

#include "core/registry/registry.h"
#include "core/ui_requests/function_view_context.h"
#include "data/notifications/local_notification_repository_impl.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLocalNotificationDI, "corvane.data.di")

namespace corvane {

void LocalNotificationDI::setup(Registry &registry)
{
    std::shared_ptr<ViewContext> viewContext;
    // The check runs once, here, so a ViewContext registered later does not reach this repository.
    if (registry.isRegistered<ViewContext>()) {
        viewContext = registry.get<ViewContext>();
    } else {
        // Without the router there is no view: notifications then fail on the record stream.
        qCWarning(lcLocalNotificationDI) << "no view context is registered; notifications will not be shown";
        viewContext = std::make_shared<FunctionViewContext>([] { return false; });
    }
    registry.registerAsync<LocalNotificationRepository>([viewContext] { return build(viewContext); });
}

// The context is a by-value parameter, so the coroutine's frame holds its own reference to it.
QCoro::Task<std::shared_ptr<LocalNotificationRepository>>
LocalNotificationDI::build(std::shared_ptr<ViewContext> viewContext)
{
    auto repository = std::make_shared<LocalNotificationRepositoryImpl>(std::move(viewContext));
    // An exception from init() reaches whoever awaits this task, and no repository is returned.
    co_await repository->init();
    co_return repository;
}

} // namespace corvane
