/*
 * Composes the error text once, at construction: the message " busy " with 503 gives
 * "ServerCallException: busy, statusCode = 503".
 */
#include "core/errors/server_call_exception.h"

namespace corvane {

// m_what must stay declared last, since toString() reads the other two members.
ServerCallException::ServerCallException(QString message, int statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_what(toString().toStdString())
{
}

QString ServerCallException::toString() const
{
    return QStringLiteral("ServerCallException: %1, statusCode = %2").arg(m_message.trimmed()).arg(m_statusCode);
}

} // namespace corvane
