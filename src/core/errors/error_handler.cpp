/*
 * Maps an arbitrary exception to one AppException, logs it, lets a layer act on it and throws it
 * on. handleError() asks the connectivity manager for the current state, toAppException() picks
 * the result, and byStatus() and fromServerError() decide the cases that depend on a status code
 * or a typed kind. Exceptions travel as exception_ptr and are rethrown locally when their type
 * must be inspected, which keeps the dynamic type intact.
 */
#include "core/errors/error_handler.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/error_text.h"
#include "core/errors/http_error.h"
#include "core/errors/layer_error_handler.h"
#include "core/errors/response_timeout_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/server_error.h"
#include "core/errors/socket_error.h"
#include "platform/platform_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcErrors, "corvane.errors")

namespace corvane {

namespace {

// The rules shared by the HTTP core's errors and the endpoint client's non-200 answers.
std::exception_ptr byStatus(std::optional<int> status, const QString &text)
{
    // An empty optional equals no number, so a request without an answer falls through to the
    // unknown case, as does the 0 of a ServerCallException without a status. A 404 ends there too,
    // with the text as details.
    if (status == 401 || status == 403)
        return std::make_exception_ptr(UnauthorizedException());
    if (status == 500)
        return std::make_exception_ptr(InternalServerException());
    if (status == 502)
        return std::make_exception_ptr(BadGatewayException());
    return std::make_exception_ptr(UnknownAppException(text));
}

std::exception_ptr fromServerError(const ServerError &error)
{
    switch (error.serverErrorKind()) {
    case ServerError::Kind::userNoPermission:
        return std::make_exception_ptr(UserNoPermissionsException());
    case ServerError::Kind::userNotFound:
        return std::make_exception_ptr(UserNotFoundException());
    case ServerError::Kind::deviceSessionNotCreated:
        return std::make_exception_ptr(DeviceSessionNotCreatedException());
    case ServerError::Kind::deviceSessionNotFound:
        return std::make_exception_ptr(DeviceSessionNotFoundException());
    case ServerError::Kind::internal:
        return std::make_exception_ptr(InternalServerException());
    // No fixed key exists for these three, so the server's own message becomes the text shown.
    case ServerError::Kind::userAlreadyExists:
    case ServerError::Kind::userSessionNotFound:
    case ServerError::Kind::deviceNotFound:
        return std::make_exception_ptr(AppException(error.serverMessage()));
    case ServerError::Kind::other:
        break;
    }
    return std::make_exception_ptr(UnknownAppException(QString::fromUtf8(error.what())));
}

} // namespace

ErrorHandler::ErrorHandler(std::shared_ptr<InternetConnectionManager> connectivity)
    : m_connectivity(std::move(connectivity))
{
}

ErrorHandler::~ErrorHandler() = default;

std::exception_ptr ErrorHandler::toAppException(std::exception_ptr error, bool hasInternet)
{
    // std::rethrow_exception must not be given a null pointer.
    if (!error)
        return std::make_exception_ptr(UnknownAppException());
    // This pass comes before the connectivity check so that an AppException survives even while
    // offline; the pointer passed in is returned as it is.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &) {
        return error;
    } catch (...) {
    }
    if (!hasInternet)
        return std::make_exception_ptr(NoInternetException());
    try {
        std::rethrow_exception(error);
    } catch (const platform::PlatformError &e) {
        return std::make_exception_ptr(AppPlatformException(e.text()));
    } catch (const HttpError &e) {
        return byStatus(e.status(), e.toString());
    } catch (const ServerCallException &e) {
        return byStatus(e.statusCode(), e.toString());
    } catch (const SocketError &) {
        return std::make_exception_ptr(AppSocketException());
    } catch (const ResponseTimeoutError &) {
        // The family's "server not responding" member.
        return std::make_exception_ptr(BadGatewayException());
    } catch (const ServerError &e) {
        return fromServerError(e);
    } catch (...) {
        return std::make_exception_ptr(UnknownAppException(describeException(std::current_exception())));
    }
}

void ErrorHandler::handleError(std::exception_ptr error) const
{
    // Without a connectivity manager the computer counts as online, so failures are mapped by
    // their kind.
    const bool hasInternet = !m_connectivity || m_connectivity->hasInternet();
    const auto mapped = toAppException(error, hasInternet);
    // Copy: the layer may remove itself (a sign-out pops the scope that owns it).
    const auto last = m_layerHandlers.empty() ? nullptr : m_layerHandlers.back();
    try {
        std::rethrow_exception(mapped);
    } catch (const AppException &e) {
        // What the user is told, for the log and the diagnostics report's last errors.
        if (e.details())
            qCInfo(lcErrors).noquote() << e.toString() << *e.details();
        else
            qCInfo(lcErrors).noquote() << e.toString();
        // proceedError() does not return, so the rethrow below is reached only when no layer is
        // registered.
        if (last)
            last->proceedError(e);
    }
    std::rethrow_exception(mapped);
}

void ErrorHandler::addLayerHandler(std::shared_ptr<LayerErrorHandler> handler)
{
    // Dropping null here lets handleError() take an empty pointer to mean that there is no layer.
    if (handler)
        m_layerHandlers.push_back(std::move(handler));
}

} // namespace corvane
