#include "protocol/error_body.h"

#include "core/errors/server_call_exception.h"
#include "protocol/envelope.h"

namespace corvane::protocol {

std::exception_ptr errorFromCallBody(const QString &body, int status)
{
    try {
        const QJsonValue json = parseJson(body.toUtf8());
        if (json.isObject()) {
            const ProtocolObject typed = RootProtocol::deserializeByClassName(json.toObject());
            if (const auto *e = typed.as<ServerException>())
                return std::make_exception_ptr(*e);
            // Only the prefixed name reaches the authorization module's AuthException.
            if (const auto *e = typed.as<AuthException>())
                return std::make_exception_ptr(*e);
        }
    } catch (const std::exception &) {
        // Not an envelope we know: the body itself is the message.
    }
    return std::make_exception_ptr(ServerCallException(body, status));
}

} // namespace corvane::protocol
