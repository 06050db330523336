/*
 * Declares the registration of the local notification repository and the private coroutine that
 * builds and initialises it.
 */
#pragma once

#include <QCoroTask>

#include <memory>

namespace corvane {

class LocalNotificationRepository;
class Registry;
class ViewContext;

struct LocalNotificationDI
{
    static void setup(Registry &registry);

private:
    static QCoro::Task<std::shared_ptr<LocalNotificationRepository>> build(std::shared_ptr<ViewContext> viewContext);
};

} // namespace corvane
