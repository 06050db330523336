#pragma once

#include "core/errors/layer_error_handler.h"

#include <QCoroTask>

#include <functional>

namespace corvane {

// The error layer of the signed-in state: an unauthorized answer starts the sign-out, a missing
// permission drops the administrator role. Both are started without waiting, and the error still
// reaches the screen that made the call.
class PostLoginLayerErrorHandler : public LayerErrorHandler
{
public:
    using Action = std::function<QCoro::Task<>()>;

    // `logOut` runs the log-out use case, `removeAdminRole` the role fallback use case.
    PostLoginLayerErrorHandler(Action logOut, Action removeAdminRole);

    [[noreturn]] void proceedError(const AppException &exception) override;

private:
    Action m_logOut;
    Action m_removeAdminRole;
};

} // namespace corvane
