/*
 * Builds the text of an AppException once, at construction, and rethrows the exception through a
 * virtual hook so that its dynamic type survives.
 */
#include "core/errors/app_exception.h"

#include <exception>

namespace corvane {

AppException::AppException(std::optional<QString> message, std::optional<QString> details)
    : AppException(std::move(message), std::nullopt, std::move(details))
{
}

// m_what is declared last, so toString() already sees the message and the key; what() can then
// hand out a pointer without building anything.
AppException::AppException(std::optional<QString> message, std::optional<QString> defaultMessageKey,
                           std::optional<QString> details)
    : m_message(std::move(message))
    , m_defaultMessageKey(std::move(defaultMessageKey))
    , m_details(std::move(details))
    , m_what(toString().toStdString())
{
}

AppException::~AppException() = default;

QString AppException::toString() const
{
    if (m_message)
        return *m_message;
    if (m_defaultMessageKey)
        return *m_defaultMessageKey;
    return QStringLiteral("errors.unknownException");
}

const char *AppException::what() const noexcept
{
    return m_what.c_str();
}

void AppException::raise() const
{
    throwSelf();
    std::terminate(); // not reached: every throwSelf() throws
}

void AppException::throwSelf() const
{
    // Throws by static type, here AppException; subtypes override this to avoid being sliced.
    throw *this;
}

} // namespace corvane
