/*
 * Runs the modules' registration steps in two batches, one before and one after login. Both
 * batches write to the registry passed in and leave opening a scope to the caller.
 */
#include "data/di/data_di.h"

#include "data/di/auth_di.h"
#include "data/di/connection_di.h"
#include "data/di/device_di.h"
#include "data/di/employee_di.h"
#include "data/di/exception_di.h"
#include "data/di/keycloak_di.h"
#include "data/di/local_notification_di.h"
#include "data/di/server_pod_di.h"
#include "data/di/session_di.h"
#include "data/di/shared_preferences_di.h"
#include "data/di/user_di.h"
#include "data/di/web_sockets_di.h"

namespace corvane {

void DataDI::setupPreAuth(Registry &registry)
{
    ExceptionDI::setupPreAuth(registry);
    SharedPreferencesDI::setup(registry);
    ServerPodDI::setup(registry);
    // KeycloakDI reads ErrorHandler from the registry at once, so ExceptionDI has to run before
    // it.
    KeycloakDI::setup(registry);
    SessionDI::setup(registry);
    AuthDI::setupPreAuth(registry);
    UserDI::setupPreAuth(registry);
}

void DataDI::setupPostAuth(Registry &registry)
{
    WebSocketsDI::setup(registry);
    LocalNotificationDI::setup(registry);
    AuthDI::setupPostAuth(registry);
    ExceptionDI::setupPostAuth(registry);
    UserDI::setupPostAuth(registry);
    // The connection repository depends on types that WebSocketsDI and LocalNotificationDI
    // register above.
    ConnectionDI::setup(registry);
    DeviceDI::setup(registry);
    EmployeeDI::setup(registry);
}

} // namespace corvane
